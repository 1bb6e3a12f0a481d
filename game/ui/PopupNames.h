// PopupNames.h
// The ids of the game's six popups.
#pragma once

#include <cstdint>
#include <string>

namespace VantorelLab
{

enum class PopupNames : int32_t
{
    Settings = 0,
    WatchAd = 1,
    CollectVideoReward = 2,
    Message = 3,
    HintsShowcase = 4,
    ExitGame = 5
};

/** The member's name, or its decimal number when it names no member. */
std::string ToString(PopupNames popupId);

} // namespace VantorelLab
