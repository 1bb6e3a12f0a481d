// ScreenTransitionInfo.h
// How a screen is shown or hidden: animated or not, faded or swiped, how long, with which ease.
#pragma once

#include "engine/tween/AnimationCurve.h"

#include <cstdint>
#include <optional>
#include <string>

namespace VantorelLab
{

enum class ScreenTransitionAnimationType : int32_t
{
    Fade = 0,
    Swipe = 1
};

/** The member's name, or its decimal number when it names no member. */
std::string ToString(ScreenTransitionAnimationType animationType);

/** One transition of a screen, set in the scene. */
struct ScreenTransitionInfo
{
    bool Animate = false;
    ScreenTransitionAnimationType AnimationType = ScreenTransitionAnimationType::Fade;
    /** Seconds. */
    float AnimationDuration = 0;
    /** The ease of the transition's tween; with none the tweens' default ease applies. */
    std::optional<Engine::AnimationCurve> AnimationCurve;
};

} // namespace VantorelLab
