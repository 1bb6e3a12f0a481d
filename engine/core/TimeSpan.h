// TimeSpan.h
// A signed interval of 100-nanosecond ticks.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine
{

/** A signed time interval counted in 100-ns ticks. */
class TimeSpan final
{
public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}
    /** Whole hours, minutes and seconds, which may be negative or exceed their usual range. */
    constexpr TimeSpan(int64_t hours, int64_t minutes, int64_t seconds)
        : _ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond)
    {
    }

    /** Rounds to the nearest tick. */
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromDays(double days);

    constexpr int64_t Ticks() const { return _ticks; }
    /** The whole days; the remaining parts below keep the sign of the span. */
    constexpr int64_t Days() const { return _ticks / TicksPerDay; }
    constexpr int32_t Hours() const { return static_cast<int32_t>(_ticks / TicksPerHour % 24); }
    constexpr int32_t Minutes() const { return static_cast<int32_t>(_ticks / TicksPerMinute % 60); }
    constexpr int32_t Seconds() const { return static_cast<int32_t>(_ticks / TicksPerSecond % 60); }
    double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }

    /**
     * Formats with the tokens "hh" (hours of the day), "mm" and "ss", two ASCII digits each; every
     * other character is copied. Whole days are not shown: "hh:mm:ss" of 1 day 3 h 4 min 5 s is
     * "03:04:05". A negative span shows its magnitude.
     */
    std::string ToString(std::string_view format) const;

    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(a._ticks + b._ticks); }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(a._ticks - b._ticks); }
    friend constexpr TimeSpan operator-(TimeSpan a) { return TimeSpan(-a._ticks); }
    friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) = default;

private:
    int64_t _ticks = 0;
};

} // namespace Engine
