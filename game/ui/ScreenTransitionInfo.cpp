// ScreenTransitionInfo.cpp
// The names of the transition kinds.
#include "game/ui/ScreenTransitionInfo.h"

namespace VantorelLab
{

std::string ToString(ScreenTransitionAnimationType animationType)
{
    switch (animationType)
    {
    case ScreenTransitionAnimationType::Fade:
        return "Fade";
    case ScreenTransitionAnimationType::Swipe:
        return "Swipe";
    }
    return std::to_string(static_cast<int32_t>(animationType));
}

} // namespace VantorelLab
