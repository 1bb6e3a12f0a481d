// Sequence.h
// The handle of a sequence: tweens and callbacks placed at times, run as one.
#pragma once

#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenControls.h"

#include <functional>

namespace Engine
{

/**
 * Names a sequence made by `Tweens::Sequence`. Its tweens and callbacks run when its time reaches
 * theirs; completing, restarting or killing it does so to all of them. Fill it before it starts
 * (in the frame it was made).
 */
class Sequence final : public TweenControls<Sequence>
{
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<SequenceCore> core) : TweenControls(std::move(core)) {}

    /**
     * Runs `tween` from `time` seconds into the sequence; the sequence now owns it. Set the tween's
     * loops and delay first: its length counts from here on.
     */
    Sequence& Insert(float time, const Tween& tween);
    /** Calls `callback` when the sequence reaches `time` seconds. */
    Sequence& InsertCallback(float time, std::function<void()> callback);

private:
    SequenceCore* Core() const;
};

} // namespace Engine
