// DateFormat.h
// The fixed-pattern formatter that DateTime and TimeSpan share (ASCII digits, no culture).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::DateFormat
{

/** The values a pattern's tokens may show; unused ones may be left at zero. */
struct Fields
{
    int64_t Year = 0;
    int64_t Month = 0;
    int64_t Day = 0;
    int64_t Hour24 = 0;
    int64_t Hour12 = 0;
    int64_t Minute = 0;
    int64_t Second = 0;
};

/**
 * Replaces "yyyy", "MM", "dd", "HH", "hh", "mm" and "ss" in `pattern` with the fields in ASCII
 * digits (four for the year, two for the rest); a backslash copies the next character as is.
 */
std::string Format(std::string_view pattern, const Fields& fields);

} // namespace Engine::DateFormat
