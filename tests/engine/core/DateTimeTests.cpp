// DateTimeTests.cpp
// Calendar math, fixed formats and range errors of date-times and time spans.
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

namespace
{

using Engine::DateTime;
using Engine::DateTimeOutOfRange;
using Engine::TimeSpan;

// Pins date arithmetic to known values: ticks against calendar fields, day steps through a whole
// leap-year cycle, month ends, text formats, and errors at both ends of the range. Ticks count
// from the start of year 1, ten million to the second. Each row here runs both ways, fields to
// ticks and ticks to fields, so that two errors which cancel out in a round trip still show
// against the written number.
TEST(DateTime, TicksAndCalendarFieldsRoundTrip)
{
    const struct
    {
        int y, mo, d, h, mi, s;
        int64_t ticks;
    } cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, DateTime::UnixEpochTicks},
        {2000, 2, 29, 12, 0, 0, 630874224000000000},
        {2024, 12, 31, 23, 59, 59, 638712863990000000},
        {9999, 12, 31, 23, 59, 59, 3155378975990000000},
    };
    for (const auto& c : cases)
    {
        const DateTime date(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(date.Ticks(), c.ticks) << c.y << "-" << c.mo << "-" << c.d;
        const DateTime back = DateTime::FromTicks(c.ticks);
        EXPECT_EQ(back.Year(), c.y);
        EXPECT_EQ(back.Month(), c.mo);
        EXPECT_EQ(back.Day(), c.d);
        EXPECT_EQ(back.Hour(), c.h);
        EXPECT_EQ(back.Minute(), c.mi);
        EXPECT_EQ(back.Second(), c.s);
        EXPECT_EQ(back.ToTicksText(), std::to_string(c.ticks));
    }
}

TEST(DateTime, EveryDayOfFourHundredYearsRoundTrips)
{
    DateTime day(1999, 1, 1);
    // The calendar repeats after 400 years: 400 * 365 + 97 leap days = 146097 days. The walk
    // therefore ends on the same day of the year, 1 January 2399, and passes both 2000, a leap
    // year, and 2100, which is not.
    for (int i = 0; i < 146097; ++i, day = day.AddDays(1))
    {
        const DateTime rebuilt(day.Year(), day.Month(), day.Day());
        // Stops at the first wrong day; one slip would otherwise be reported for thousands of days
        // after it.
        ASSERT_EQ(rebuilt, day) << day.ToString("yyyy-MM-dd");
    }
    EXPECT_EQ(day, DateTime(2399, 1, 1));
}

TEST(DateTime, MonthAndLeapYearEdges)
{
    EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2023, 2, 28).AddDays(1), DateTime(2023, 3, 1));
    // A year divisible by 100 is a leap year only if 400 divides it too: 1900 has no 29 February,
    // 2000 has one.
    EXPECT_EQ(DateTime(1900, 2, 28).AddDays(1), DateTime(1900, 3, 1));
    EXPECT_EQ(DateTime(2000, 2, 28).AddDays(1), DateTime(2000, 2, 29));
    // 20 * 60 seconds are 20 minutes, enough to carry from 23:50 through day, month and year at
    // once.
    EXPECT_EQ(DateTime(2025, 12, 31, 23, 50, 0).AddSeconds(20 * 60), DateTime(2026, 1, 1, 0, 10, 0));
    EXPECT_EQ(DateTime(2026, 3, 1, 0, 10, 0).Date(), DateTime(2026, 3, 1));
    EXPECT_EQ(DateTime(2026, 3, 1).AddDays(-1), DateTime(2026, 2, 28));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 4), 30);
    // February 2026 has 28 days, so the steps are 28 February, 1 March and 2 March.
    EXPECT_EQ((DateTime(2026, 3, 2) - DateTime(2026, 2, 27)).TotalDays(), 3.0);
}

TEST(DateTime, FixedFormatsUseAsciiDigits)
{
    const DateTime date(2024, 2, 9, 15, 4, 5);
    EXPECT_EQ(date.ToString("yyyyMMdd"), "20240209");
    EXPECT_EQ(date.ToString("MMdd"), "0209");
    EXPECT_EQ(date.ToString("yyyy-MM-dd"), "2024-02-09");
    EXPECT_EQ(date.ToString("HH:mm:ss"), "15:04:05");
    // Lower-case hh is the 12-hour clock, so 15 becomes 03; upper-case HH above keeps 15.
    EXPECT_EQ(date.ToString("hh:mm"), "03:04");
    EXPECT_EQ(DateTime(5, 1, 1).ToString("yyyyMMdd"), "00050101");

    EXPECT_EQ(TimeSpan(3, 4, 5).ToString("hh\\:mm\\:ss"), "03:04:05");
    // 27 hours are one day and 3 hours, and hh shows only the 3.
    EXPECT_EQ(TimeSpan(27, 0, 59).ToString("hh:mm:ss"), "03:00:59") << "whole days are not shown";
    EXPECT_EQ(TimeSpan::FromSeconds(0.4).ToString("hh:mm:ss"), "00:00:00");
}

TEST(DateTime, OutOfRangeRaises)
{
    EXPECT_THROW(DateTime(0, 1, 1), DateTimeOutOfRange);
    EXPECT_THROW(DateTime(10000, 1, 1), DateTimeOutOfRange);
    EXPECT_THROW(DateTime(2023, 2, 29), DateTimeOutOfRange);
    EXPECT_THROW(DateTime(2024, 13, 1), DateTimeOutOfRange);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), DateTimeOutOfRange);
    EXPECT_THROW(DateTime::FromTicks(-5), DateTimeOutOfRange);
    EXPECT_THROW(DateTime::FromTicks(DateTime::MaxTicks + 1), DateTimeOutOfRange);
    EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), DateTimeOutOfRange);
    EXPECT_THROW(DateTime().AddSeconds(-1), DateTimeOutOfRange);
    // INT64_MAX is about 9.2e18 ticks, while the last date lies near 3.2e18, so the sum must be
    // refused although it still fits in 64 bits.
    EXPECT_THROW(DateTime().Add(TimeSpan(INT64_MAX)), DateTimeOutOfRange);
    // The last tick is still a date-time: the final instant of the year 9999.
    const DateTime last = DateTime::FromTicks(DateTime::MaxTicks);
    EXPECT_EQ(last.Date(), DateTime(9999, 12, 31));
    // The last second of 9999 starts at tick 0 of that second and ends 9999999 ticks later.
    EXPECT_EQ(last - DateTime(9999, 12, 31, 23, 59, 59), TimeSpan(TimeSpan::TicksPerSecond - 1));
}

} // namespace
