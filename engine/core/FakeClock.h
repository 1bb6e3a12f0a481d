// FakeClock.h
// A wall clock that moves only when told: tests and headless runs control days exactly.
#pragma once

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
    DateTime UtcNow() const override { return _localNow - _utcOffset; }

    /** Sets the local date-time. */
    void Set(DateTime localNow) { _localNow = localNow; }
    /** Moves the clock forward (or back, with a negative span). */
    void Advance(TimeSpan span) { _localNow = _localNow + span; }
    /** Local time minus UTC. */
    void SetUtcOffset(TimeSpan utcOffset) { _utcOffset = utcOffset; }

private:
    DateTime _localNow;
    TimeSpan _utcOffset;
};

} // namespace Engine
