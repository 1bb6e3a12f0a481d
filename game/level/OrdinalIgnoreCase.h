// OrdinalIgnoreCase.h
// How letters and words match: unit by unit, after simple upper-casing of each UTF-16 unit.
#pragma once

#include <string_view>

namespace VantorelLab
{

/** The one comparison of letters and words in the game; it does not depend on the language. */
class OrdinalIgnoreCase final
{
public:
    OrdinalIgnoreCase() = delete;

    static bool Equals(char16_t a, char16_t b);
    static bool Equals(std::u16string_view a, std::u16string_view b);
};

} // namespace VantorelLab
