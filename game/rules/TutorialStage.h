// TutorialStage.h
// The stages of the first level's tutorial, in the order they are shown.
#pragma once

#include <cstdint>
#include <string>

namespace VantorelLab
{

enum class TutorialStage : int32_t
{
    None = 0,
    TapOnKeyboard = 1,
    TapToRemove = 2,
    HintShowcase = 3,
    FinalTip = 4,
    Completed = 5
};

/** \returns the member's name, or the decimal number when the value names no member. */
inline std::string ToString(TutorialStage stage)
{
    switch (stage)
    {
    case TutorialStage::None:
        return "None";
    case TutorialStage::TapOnKeyboard:
        return "TapOnKeyboard";
    case TutorialStage::TapToRemove:
        return "TapToRemove";
    case TutorialStage::HintShowcase:
        return "HintShowcase";
    case TutorialStage::FinalTip:
        return "FinalTip";
    case TutorialStage::Completed:
        return "Completed";
    }
    return std::to_string(static_cast<int32_t>(stage));
}

} // namespace VantorelLab
