// Tween.h
// The handle of a tween of one value: ease, loops and delay on top of the shared controls.
#pragma once

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenControls.h"

namespace Engine
{

class Sequence;

/** Names a tween made by `Tweens::To` (or a shortcut); a default-built handle names none. */
class Tween final : public TweenControls<Tween>
{
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<EasedTween> core) : TweenControls(std::move(core)) {}

    /** A named ease (the default is `Ease::OutQuad`). */
    Tween& SetEase(Ease ease);
    /** A curve as the ease: normalised time 0..1 to progress. */
    Tween& SetEase(AnimationCurve curve);
    /** `loops` legs (at least 1), each lasting the tween's duration. */
    Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
    /** Seconds of game time before it starts; its start value is read when it starts. */
    Tween& SetDelay(float seconds);

private:
    friend class Sequence;

    EasedTween* Eased() const;
};

} // namespace Engine
