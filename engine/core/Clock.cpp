// Clock.cpp
// Which wall clock is in use.
#include "engine/core/Clock.h"

#include "engine/core/SystemClock.h"

namespace Engine
{

namespace
{

const SystemClock systemClock;
const IClock* currentClock = &systemClock;

} // namespace

const IClock& Clock::Current()
{
    return *currentClock;
}

void Clock::Use(const IClock& clock)
{
    currentClock = &clock;
}

void Clock::Reset()
{
    currentClock = &systemClock;
}

} // namespace Engine
