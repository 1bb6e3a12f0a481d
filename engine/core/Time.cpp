// Time.cpp
// Frame clock bookkeeping.
#include "engine/core/Time.h"

namespace Engine
{

// Moves the static frame clock by the given duration, unscaled, so both deltas are equal, or
// zeroes it.
void Time::BeginFrame(float deltaSeconds)
{
    _deltaTime = deltaSeconds;
    _unscaledDeltaTime = deltaSeconds;
    _time += deltaSeconds;
    ++_frameCount;
}

void Time::Reset()
{
    _time = 0;
    _deltaTime = 0;
    _unscaledDeltaTime = 0;
    _frameCount = 0;
}

} // namespace Engine
