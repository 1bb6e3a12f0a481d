// HintUseResult.cpp
// The names of the hint outcomes, for messages.
#include "game/rules/HintUseResult.h"

namespace VantorelLab
{

std::string ToString(HintUseStatus status)
{
    switch (status)
    {
    case HintUseStatus::Used:
        return "Used";
    case HintUseStatus::NotEnoughCoins:
        return "NotEnoughCoins";
    case HintUseStatus::NotUsed:
        return "NotUsed";
    }
    return std::to_string(static_cast<int32_t>(status));
}

} // namespace VantorelLab
