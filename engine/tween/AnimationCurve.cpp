// AnimationCurve.cpp
// Evaluating a curve between its keyframes.
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <utility>

namespace Engine
{

// Keeps keyframes sorted by time, the order on which the evaluation's binary search and end checks
// depend. Both factories build two-key curves and differ only in tangents.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys))
{
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    // Equal times would divide by zero, so the slope is then 0.
    const float slope = t1 == t0 ? 0 : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const
{
    if (_keys.empty())
        return 0;
    if (time <= _keys.front().Time)
        return _keys.front().Value;
    if (time >= _keys.back().Time)
        return _keys.back().Value;
    // The end checks above leave a later key to find and one before it, so `span` is above 0.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float at, const Keyframe& key) { return at < key.Time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.Time - a.Time;
    const float s = (time - a.Time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are slopes per unit of time, so `span` scales them to the segment's 0..1.
    // Ease-in-out from (0, 0) to (1, 1) gives 0.15625 at 0.25.
    return (2 * s3 - 3 * s2 + 1) * a.Value + (s3 - 2 * s2 + s) * span * a.OutTangent +
           (-2 * s3 + 3 * s2) * b.Value + (s3 - s2) * span * b.InTangent;
}

} // namespace Engine
