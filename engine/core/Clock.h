// Clock.h
// The wall clock the game reads: days, countdowns and intervals in local time.
#pragma once

#include "engine/core/IClock.h"

namespace Engine
{

/** The current wall clock; the system clock unless a fake was installed. */
class Clock final
{
public:
    static DateTime LocalNow() { return Current().LocalNow(); }
    static DateTime UtcNow() { return Current().UtcNow(); }
    /** Today's local midnight. */
    static DateTime Today() { return LocalNow().Date(); }

    /** The clock in use. */
    static const IClock& Current();
    /** Makes `clock` the clock in use until `Reset`; it must outlive that use. */
    static void Use(const IClock& clock);
    /** Back to the system clock. */
    static void Reset();
};

} // namespace Engine
