// TimeSpan.cpp
// Interval construction from seconds and days, and the fixed countdown format.
#include "engine/core/TimeSpan.h"

#include "engine/core/DateFormat.h"

#include <cmath>

namespace Engine
{

// Turns seconds or days into ticks, rounding halves away from zero, and prints a span by handing
// its parts to DateFormat.
TimeSpan TimeSpan::FromSeconds(double seconds)
{
    return TimeSpan(static_cast<int64_t>(std::llround(seconds * TicksPerSecond)));
}

TimeSpan TimeSpan::FromDays(double days)
{
    return TimeSpan(static_cast<int64_t>(std::llround(days * TicksPerDay)));
}

std::string TimeSpan::ToString(std::string_view format) const
{
    const TimeSpan magnitude(_ticks < 0 ? -_ticks : _ticks);
    DateFormat::Fields fields;
    // Both hour fields take the same 0 to 23 value: 27 hours give Day 1 and hour 3.
    fields.Hour24 = fields.Hour12 = magnitude.Hours();
    fields.Minute = magnitude.Minutes();
    fields.Second = magnitude.Seconds();
    fields.Day = magnitude.Days();
    return DateFormat::Format(format, fields);
}

} // namespace Engine
