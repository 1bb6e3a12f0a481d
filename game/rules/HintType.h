// HintType.h
// The three hints the player can buy, by the names the settings asset and the messages use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace VantorelLab
{

enum class HintType : int32_t
{
    RemoveLetter = 0,
    RevealRandomLetter = 1,
    RevealWord = 2
};

/** \returns the member's name, or the decimal number when the value names no member. */
inline std::string ToString(HintType hintType)
{
    switch (hintType)
    {
    case HintType::RemoveLetter:
        return "RemoveLetter";
    case HintType::RevealRandomLetter:
        return "RevealRandomLetter";
    case HintType::RevealWord:
        return "RevealWord";
    }
    return std::to_string(static_cast<int32_t>(hintType));
}

/** \returns the member named `name` exactly, or none. */
inline std::optional<HintType> HintTypeFromString(std::string_view name)
{
    for (const HintType hintType :
         {HintType::RemoveLetter, HintType::RevealRandomLetter, HintType::RevealWord})
        if (ToString(hintType) == name)
            return hintType;
    return std::nullopt;
}

} // namespace VantorelLab
