// DateTime.cpp
// Calendar arithmetic on tick counts (days-from-civil and back, proleptic Gregorian).
#include "engine/core/DateTime.h"

#include "engine/core/DateFormat.h"

#include <cmath>

namespace Engine
{

namespace
{

// Days from 0001-01-01 to the given date (month 1-12).
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end. For 0001-01-01 this gives year 0, which the division below still
    // handles.
    year -= month <= 2;
    const int64_t era = year / 400; // year >= 0 here: the calendar starts at year 1
    const int64_t yearOfEra = year - era * 400;
    // March is month 0 here, and (153 * m + 2) / 5 gives the days before month m: April (m = 1)
    // gives 155 / 5 = 31, May (m = 2) gives 308 / 5 = 61.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 306 days from 0000-03-01 (the algorithm's origin) to 0001-01-01.
    return era * 146097 + dayOfEra - 306;
}

void Require(bool valid, const char* what)
{
    if (!valid)
        throw DateTimeOutOfRange(what);
}

} // namespace

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second)
{
    Require(year >= 1 && year <= 9999, "Year is out of range (1..9999).");
    Require(month >= 1 && month <= 12, "Month is out of range (1..12).");
    Require(day >= 1 && day <= DaysInMonth(year, month), "Day is out of range for the month.");
    Require(hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60,
            "Time of day is out of range.");
    _ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
}

DateTime DateTime::FromTicks(int64_t ticks)
{
    Require(ticks >= MinTicks && ticks <= MaxTicks,
            "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    // The range is already checked, so the private constructor takes the count as it is.
    return DateTime(ticks, RawTicks{});
}

DateTime DateTime::FromUnixSeconds(double seconds)
{
    // Rounds to the nearest tick instead of cutting off the fraction; negative seconds give
    // moments before 1970.
    return FromTicks(UnixEpochTicks + static_cast<int64_t>(std::llround(seconds * TimeSpan::TicksPerSecond)));
}

bool DateTime::IsLeapYear(int32_t year)
{
    // Century years are leap only when divisible by 400: 2000 is, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int32_t DateTime::DaysInMonth(int32_t year, int32_t month)
{
    static constexpr int32_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    Require(month >= 1 && month <= 12, "Month is out of range (1..12).");
    // The table holds 28 for February, so a leap year has to be answered before the lookup.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

DateTime DateTime::Add(TimeSpan span) const
{
    const int64_t delta = span.Ticks();
    // Checked before adding, so a huge span cannot overflow the 64-bit count.
    Require(delta >= MinTicks - _ticks && delta <= MaxTicks - _ticks,
            "The added or subtracted value results in an un-representable DateTime.");
    return DateTime(_ticks + delta, RawTicks{});
}

DateTime::Civil DateTime::ToCivil() const
{
    // The count is never negative, so the division rounds down to the whole day.
    const int64_t z = _ticks / TimeSpan::TicksPerDay + 306; // days since 0000-03-01
    const int64_t era = z / 146097;
    const int64_t dayOfEra = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of an era, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 146000 / 365 = 400,
    // one year too many.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Reverses the month formula of DaysFromCivil: day 30 of the March-based year gives 152 / 153
    // = 0, so March 31, and day 31 gives 157 / 153 = 1, so April 1.
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February were counted with the year before, so they get one year back.
    const int64_t year = yearOfEra + era * 400 + (month <= 2);
    return {static_cast<int32_t>(year), static_cast<int32_t>(month), static_cast<int32_t>(day)};
}

int32_t DateTime::Year() const
{
    return ToCivil().Year;
}

int32_t DateTime::Month() const
{
    return ToCivil().Month;
}

int32_t DateTime::Day() const
{
    return ToCivil().Day;
}

std::string DateTime::ToString(std::string_view format) const
{
    // Converted once for all three date parts; Year(), Month() and Day() would each repeat the
    // whole calculation.
    const Civil civil = ToCivil();
    DateFormat::Fields fields;
    fields.Year = civil.Year;
    fields.Month = civil.Month;
    fields.Day = civil.Day;
    fields.Hour24 = Hour();
    // Midnight and noon both show as 12, and 13 shows as 1.
    fields.Hour12 = fields.Hour24 % 12 == 0 ? 12 : fields.Hour24 % 12;
    fields.Minute = Minute();
    fields.Second = Second();
    return DateFormat::Format(format, fields);
}

} // namespace Engine
