// TweenCore.cpp
// Moving tweens through time: legs, loops, eases, completion and rewinding.
#include "engine/tween/TweenCore.h"

#include "engine/core/Dispatch.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

void TweenCore::Goto(double elapsed, bool withCallbacks)
{
    if (Killed || Completed)
        return;
    if (_target.expired())
    {
        Killed = true;
        return;
    }
    Elapsed = elapsed;
    const double local = elapsed - Delay;
    if (local < 0)
        return;
    const bool atEnd = local >= Duration();
    // A getter or setter that fails would fail again in every frame: the tween ends at the first
    // failure, logged once, and the tweens after it go on.
    if (!Dispatch([&] { Seek(atEnd ? Duration() : local, withCallbacks); }))
    {
        Killed = true;
        return;
    }
    if (!atEnd)
        return;
    Completed = true;
    // Marked before the callback runs, so that what it does sees the tween over.
    if (AutoKill && !Parent)
        Killed = true;
    if (withCallbacks && OnComplete)
        Dispatch(OnComplete);
}

void TweenCore::Reset()
{
    // A killed tween calls nothing more: its target may be gone, or its setter may fail.
    if (Killed)
        return;
    Rewind();
    Completed = false;
    Elapsed = 0;
}

void EasedTween::Seek(double local, bool)
{
    if (!_started)
    {
        _started = true;
        CaptureStart();
    }
    // A leg boundary belongs to the next leg, whose start is the previous one's end.
    int leg = _legDuration > 0 ? static_cast<int>(std::floor(local / _legDuration)) : Loops - 1;
    leg = std::clamp(leg, 0, Loops - 1);
    const double legTime = local - static_cast<double>(leg) * _legDuration;
    float t = _legDuration > 0 ? static_cast<float>(legTime / _legDuration) : 1.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    // A leg going back mirrors the way there in time.
    if (Loop == LoopType::Yoyo && leg % 2 == 1)
        t = 1 - t;
    Apply(Curve ? Curve->Evaluate(t) : EaseValue(EaseType, t));
}

void EasedTween::Rewind()
{
    if (_started)
        RestoreStart();
}

} // namespace Engine
