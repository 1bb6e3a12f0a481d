// TweenCore.h
// What tweens and sequences share: time, delay, id, completion and the life of their target.
#pragma once

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Engine
{

class SequenceCore;

/** How the legs of a looping tween follow each other. */
enum class LoopType : int32_t
{
    /** Every leg runs from the start value to the end value. */
    Restart = 0,
    /** Legs go back and forth: the first to the end value, the next back, and so on. */
    Yoyo = 1
};

/**
 * The state of one tween or sequence, owned by the tween service (or by the sequence it was put
 * in); game code holds it through `Tween` and `Sequence` handles. Time is counted in seconds from
 * its start, delay included.
 */
class TweenCore
{
public:
    explicit TweenCore(std::weak_ptr<const void> target) : _target(std::move(target)) {}
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    /**
     * Moves to `elapsed` seconds from the start. Past the end it completes: the final values are
     * set and, `withCallbacks`, the completion callback runs. A tween whose target is gone dies
     * here without touching anything; one whose getter or setter fails is killed, the failure
     * logged once.
     */
    void Goto(double elapsed, bool withCallbacks);
    /** Back to the start values, to play again from the beginning; a killed tween stays as it is. */
    void Reset();
    /** The length without the delay, in seconds. */
    virtual double Duration() const = 0;

    std::optional<int32_t> Id;
    float Delay = 0;
    bool AutoKill = true;
    std::function<void()> OnComplete;
    /** The sequence this belongs to, which runs it; none at the top level. */
    SequenceCore* Parent = nullptr;
    /** The frame in which it was created or restarted: its time starts counting in the next one. */
    int64_t HoldFrame = 0;
    bool Killed = false;
    bool Completed = false;
    double Elapsed = 0;

protected:
    /** Applies the state at `local` seconds after the delay (0 ≤ local ≤ `Duration()`). */
    virtual void Seek(double local, bool withCallbacks) = 0;
    virtual void Rewind() = 0;

private:
    std::weak_ptr<const void> _target;
};

/** A tween of one value: its legs, loops and ease. */
class EasedTween : public TweenCore
{
public:
    EasedTween(std::weak_ptr<const void> target, float legDuration)
        : TweenCore(std::move(target)), _legDuration(legDuration > 0 ? legDuration : 0)
    {
    }

    double Duration() const override { return static_cast<double>(_legDuration) * Loops; }

    int Loops = 1;
    LoopType Loop = LoopType::Restart;
    Ease EaseType = Ease::OutQuad;
    /** When set, the ease: normalised time to progress. */
    std::optional<AnimationCurve> Curve;

protected:
    void Seek(double local, bool withCallbacks) override;
    void Rewind() override;
    /** Reads the start value (once, when the tween first starts). */
    virtual void CaptureStart() = 0;
    /** Sets the value at `progress` from the start value (0) to the end value (1). */
    virtual void Apply(float progress) = 0;
    virtual void RestoreStart() = 0;

private:
    float _legDuration;
    bool _started = false;
};

/** A tween of a float, vector or colour through a getter and a setter. */
template <typename T> class ValueTween final : public EasedTween
{
public:
    ValueTween(std::weak_ptr<const void> target, std::function<T()> getter, std::function<void(T)> setter,
               T end, float duration)
        : EasedTween(std::move(target), duration), _getter(std::move(getter)), _setter(std::move(setter)),
          _end(end)
    {
    }

protected:
    void CaptureStart() override { _start = _getter(); }
    void Apply(float progress) override
    {
        if constexpr (std::is_same_v<T, float>)
            _setter(_start + (_end - _start) * progress);
        else
            _setter(T::LerpUnclamped(_start, _end, progress));
    }
    void RestoreStart() override { _setter(_start); }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _start{};
    T _end;
};

} // namespace Engine
