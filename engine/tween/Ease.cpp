// Ease.cpp
// The ease formulas.
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine
{

// Maps normalised time to progress with one closed formula per ease, keeping no state; `t` is not
// clamped here.
float EaseValue(Ease ease, float t)
{
    constexpr float halfPi = std::numbers::pi_v<float> / 2;
    switch (ease)
    {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * halfPi);
    case Ease::OutSine:
        return std::sin(t * halfPi);
    case Ease::InOutSine:
        return (1 - std::cos(t * std::numbers::pi_v<float>)) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        // Both halves give 0.5 at `t` = 0.5, so progress doesn't jump; 0.75 gives 1 - 2 * 0.0625 =
        // 0.875.
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
    }
    // A value that matches no enumerator falls through to linear progress.
    return t;
}

} // namespace Engine
