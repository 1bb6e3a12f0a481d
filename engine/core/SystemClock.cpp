// SystemClock.cpp
// The wall clock from std::chrono and localtime_r.
#include "engine/core/SystemClock.h"

#include <chrono>
#include <ctime>

namespace Engine
{

namespace
{

// Reads the system clock as 100-ns ticks since the Unix epoch and shifts them onto DateTime's own
// tick scale; local time also adds the zone's offset.
int64_t UnixTicksNow()
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

} // namespace

DateTime SystemClock::UtcNow() const
{
    return DateTime::FromTicks(DateTime::UnixEpochTicks + UnixTicksNow());
}

DateTime SystemClock::LocalNow() const
{
    const int64_t unixTicks = UnixTicksNow();
    const std::time_t seconds = static_cast<std::time_t>(unixTicks / TimeSpan::TicksPerSecond);
    // The offset is looked up for this very moment, so daylight saving is included: at UTC+2
    // tm_gmtoff is 7200, which adds 72'000'000'000 ticks.
    std::tm local{};
    localtime_r(&seconds, &local);
    return DateTime::FromTicks(DateTime::UnixEpochTicks + unixTicks +
                               local.tm_gmtoff * TimeSpan::TicksPerSecond);
}

} // namespace Engine
