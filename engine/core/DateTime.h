// DateTime.h
// A calendar date and time without time zone: 100-ns ticks since 0001-01-01 00:00:00.
#pragma once

#include "engine/core/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine
{

/** Raised when a date-time would fall outside 0001-01-01 .. 9999-12-31 23:59:59.9999999. */
class DateTimeOutOfRange final : public std::out_of_range
{
public:
    using std::out_of_range::out_of_range;
};

/**
 * A proleptic Gregorian date and time with no time zone, as a signed 64-bit count of 100-ns ticks
 * since 0001-01-01 00:00:00. Every operation that would leave the valid range raises
 * `DateTimeOutOfRange`.
 */
class DateTime final
{
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    /** The ticks of 1970-01-01 00:00:00. */
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    /** 0001-01-01 00:00:00. */
    constexpr DateTime() = default;
    /** Raises `DateTimeOutOfRange` when a part is outside its calendar range. */
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
             int32_t second = 0);

    /** Raises `DateTimeOutOfRange` when `ticks` is outside the valid range. */
    static DateTime FromTicks(int64_t ticks);
    /** The date-time `seconds` after the Unix epoch (no time zone applied). */
    static DateTime FromUnixSeconds(double seconds);
    static bool IsLeapYear(int32_t year);
    /** Raises `DateTimeOutOfRange` for a month outside 1..12. */
    static int32_t DaysInMonth(int32_t year, int32_t month);

    constexpr int64_t Ticks() const { return _ticks; }
    int32_t Year() const;
    int32_t Month() const;
    int32_t Day() const;
    int32_t Hour() const { return static_cast<int32_t>(TimeOfDay().Ticks() / TimeSpan::TicksPerHour); }
    int32_t Minute() const { return TimeOfDay().Minutes(); }
    int32_t Second() const { return TimeOfDay().Seconds(); }
    /** The same day at midnight. */
    DateTime Date() const { return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, RawTicks{}); }
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime Add(TimeSpan span) const;

    /**
     * Formats with the tokens "yyyy", "MM", "dd", "HH" (0-23), "hh" (1-12), "mm" and "ss" in ASCII
     * digits, whatever the device's culture: "yyyyMMdd", "MMdd", "yyyy-MM-dd".
     */
    std::string ToString(std::string_view format) const;
    /** The tick count as decimal digits, the form the preference store keeps. */
    std::string ToTicksText() const { return std::to_string(_ticks); }

    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a._ticks - b._ticks); }
    friend DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(DateTime a, TimeSpan b) { return a.Add(-b); }
    friend constexpr auto operator<=>(DateTime a, DateTime b) = default;

private:
    struct RawTicks
    {
    };
    constexpr DateTime(int64_t ticks, RawTicks) : _ticks(ticks) {}

    struct Civil
    {
        int32_t Year;
        int32_t Month;
        int32_t Day;
    };
    Civil ToCivil() const;

    int64_t _ticks = 0;
};

} // namespace Engine
