// Tween.cpp
// Setting a tween's ease, loops and delay through its handle.
#include "engine/tween/Tween.h"

#include <algorithm>

namespace Engine
{

EasedTween* Tween::Eased() const
{
    // Only `Tweens` makes these handles, always over an eased tween.
    return static_cast<EasedTween*>(_core.lock().get());
}

Tween& Tween::SetEase(Ease ease)
{
    if (EasedTween* core = Eased())
    {
        core->EaseType = ease;
        core->Curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve)
{
    if (EasedTween* core = Eased())
        core->Curve = std::move(curve);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType)
{
    if (EasedTween* core = Eased())
    {
        core->Loops = std::max(loops, 1);
        core->Loop = loopType;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    if (EasedTween* core = Eased())
        core->Delay = std::max(seconds, 0.0f);
    return *this;
}

} // namespace Engine
