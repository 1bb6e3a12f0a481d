// FakeClock.h
// A wall clock that moves only when told: tests and headless runs control days exactly.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/IClock.h"

namespace Engine
{

/** A settable wall clock with a fixed offset between local time and UTC. */
class FakeClock final : public IClock
{
public:
    explicit FakeClock(DateTime localNow = DateTime(2026, 1, 1, 12, 0, 0), TimeSpan utcOffset = TimeSpan())
        : _localNow(localNow), _utcOffset(utcOffset)
    {
    }

    DateTime LocalNow() const override { return _localNow; }
    DateTime UtcNow() const override { return Shifted(_localNow, -_utcOffset); }

    /** Sets the local date-time. */
    void Set(DateTime localNow) { _localNow = localNow; }
    /** Moves the clock forward (or back, with a negative span); it stops at either end of the calendar. */
    void Advance(TimeSpan span) { _localNow = Shifted(_localNow, span); }
    /** Local time minus UTC. */
    void SetUtcOffset(TimeSpan utcOffset) { _utcOffset = utcOffset; }

private:
    /** `time` moved by `span`, or the calendar's end that it would pass. */
    static DateTime Shifted(DateTime time, TimeSpan span)
    {
        const int64_t ticks = time.Ticks(), by = span.Ticks();
        if (by > DateTime::MaxTicks - ticks)
            return DateTime::FromTicks(DateTime::MaxTicks);
        if (by < DateTime::MinTicks - ticks)
            return DateTime::FromTicks(DateTime::MinTicks);
        return DateTime::FromTicks(ticks + by);
    }

    DateTime _localNow;
    TimeSpan _utcOffset;
};

} // namespace Engine
