// AnimationCurve.h
// A curve through keyframes, which scenes give tweens as their ease.
#pragma once

#include <vector>

namespace Engine
{

/** One key of a curve: its time and value, and the slopes on either side of it. */
struct Keyframe
{
    float Time = 0;
    float Value = 0;
    float InTangent = 0;
    float OutTangent = 0;
};

/**
 * A curve through keyframes in time order, each span a cubic Hermite segment. Used as an ease it
 * maps normalised time 0..1 to progress, which may overshoot.
 */
class AnimationCurve final
{
public:
    AnimationCurve() = default;
    /** Keys in any order; they are sorted by time. */
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /** A straight line from (t0, v0) to (t1, v1). */
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /** From (t0, v0) to (t1, v1), flat at both ends. */
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    /**
     * \returns the value at `time`: the first key's value before it, the last key's after it,
     * and 0 for a curve without keys.
     */
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return _keys; }

private:
    std::vector<Keyframe> _keys;
};

} // namespace Engine
