// DateFormat.cpp
// Fixed-pattern date and time formatting.
#include "engine/core/DateFormat.h"

#include <fmt/format.h>

namespace Engine::DateFormat
{

namespace
{

// Walks the pattern from left to right: a backslash copies the character after it, a token writes
// its field, and other characters are copied unchanged. Tokens are case-sensitive, so "MM" is the
// month and "mm" the minute.
struct Token
{
    std::string_view Text;
    int Width;
    int64_t Fields::*Field;
};

constexpr Token Tokens[] = {
    {"yyyy", 4, &Fields::Year}, {"MM", 2, &Fields::Month},  {"dd", 2, &Fields::Day},
    {"HH", 2, &Fields::Hour24}, {"hh", 2, &Fields::Hour12}, {"mm", 2, &Fields::Minute},
    {"ss", 2, &Fields::Second},
};

} // namespace

std::string Format(std::string_view pattern, const Fields& fields)
{
    std::string text;
    size_t i = 0;
    while (i < pattern.size())
    {
        // A backslash at the very end has nothing to escape and is copied itself.
        if (pattern[i] == '\\' && i + 1 < pattern.size())
        {
            text += pattern[i + 1];
            i += 2;
            continue;
        }
        bool matched = false;
        for (const Token& token : Tokens)
        {
            if (pattern.substr(i, token.Text.size()) != token.Text)
                continue;
            // The width is a minimum: month 3 gives "03", while year 12345 keeps its five digits.
            text += fmt::format("{:0{}}", fields.*token.Field, token.Width);
            i += token.Text.size();
            matched = true;
            break;
        }
        if (!matched)
            text += pattern[i++];
    }
    return text;
}

} // namespace Engine::DateFormat
