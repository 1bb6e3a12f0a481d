// PopupNames.cpp
// The names of the popup ids.
#include "game/ui/PopupNames.h"

namespace VantorelLab
{

// Turns a popup id into the text of its enum member; a value cast from an unknown number matches
// no case and falls through to its decimal form, so 9 gives "9".
std::string ToString(PopupNames popupId)
{
    switch (popupId)
    {
    case PopupNames::Settings:
        return "Settings";
    case PopupNames::WatchAd:
        return "WatchAd";
    case PopupNames::CollectVideoReward:
        return "CollectVideoReward";
    case PopupNames::Message:
        return "Message";
    case PopupNames::HintsShowcase:
        return "HintsShowcase";
    case PopupNames::ExitGame:
        return "ExitGame";
    }
    return std::to_string(static_cast<int32_t>(popupId));
}

} // namespace VantorelLab
