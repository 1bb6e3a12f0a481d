// Ease.h
// The named eases of tweens: how progress follows normalised time.
#pragma once

#include <cstdint>

namespace Engine
{

/** A named ease; `OutQuad` is every tween's default. */
enum class Ease : int32_t
{
    Linear = 0,
    InSine = 1,
    OutSine = 2,
    InOutSine = 3,
    InQuad = 4,
    OutQuad = 5,
    InOutQuad = 6,
    InCubic = 7,
    OutCubic = 8,
    InOutCubic = 9
};

/** \returns the progress of `ease` at normalised time `t` (0..1); 0 at 0 and 1 at 1. */
float EaseValue(Ease ease, float t);

} // namespace Engine
