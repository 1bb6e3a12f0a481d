// TimeTests.cpp
// Game time, the fake wall clock moving with frames, and the shared random generator.
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/SystemClock.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>

namespace
{

using Engine::DateTime;

// Checks that game time and the fake wall clock advance together, that the clock respects its
// offset and the limits of the calendar, and that the random generator keeps to its ranges. An
// Application installs its clock in the static Engine::Clock while it lives and gives the system
// clock back when it ends, so the clock is read through the static calls. Options have to be
// filled in before the application is built. The random generator is shared too, so its test seeds
// it first.
TEST(Time, HeadlessFramesMoveGameTimeAndTheFakeClockTogether)
{
    Engine::ApplicationOptions options;
    options.ClockStart = DateTime(2026, 3, 1, 23, 59, 59);
    Engine::Application app(options);
    EXPECT_EQ(Engine::Clock::LocalNow(), options.ClockStart);

    // 30 frames of 1/60 second make 0.5 seconds.
    app.RunFrames(30);
    EXPECT_EQ(Engine::Time::frameCount(), 30);
    EXPECT_NEAR(Engine::Time::time(), 0.5, 1e-6);
    EXPECT_FLOAT_EQ(Engine::Time::deltaTime(), 1.0f / 60.0f);

    // One second is 60 more frames, which gives 90 in all and 1.5 seconds of game time.
    app.AdvanceSeconds(1.0);
    EXPECT_EQ(Engine::Time::frameCount(), 90);
    EXPECT_NEAR(Engine::Time::time(), 1.5, 1e-6);
    const double clockSeconds = (Engine::Clock::LocalNow() - options.ClockStart).TotalSeconds();
    EXPECT_NEAR(clockSeconds, 1.5, 1e-3);
    // The clock started one second before midnight, so 1.5 seconds carry it half a second into 2
    // March.
    EXPECT_EQ(Engine::Clock::Today(), DateTime(2026, 3, 2));

    // Setting the clock moves the date without running a frame; the next frame then adds its 0.5
    // seconds to the new date.
    app.GetFakeClock()->Set(DateTime(2027, 1, 1));
    app.RunFrame(0.5f);
    EXPECT_EQ(Engine::Clock::LocalNow(), DateTime(2027, 1, 1).AddSeconds(0.5));
}

TEST(Time, FakeClockKeepsItsUtcOffset)
{
    Engine::ApplicationOptions options;
    options.ClockStart = DateTime(2026, 6, 1, 0, 30, 0);
    options.UtcOffset = Engine::TimeSpan(2, 0, 0);
    Engine::Application app(options);
    // Local time is two hours ahead of UTC, so half past midnight on 1 June is 22:30 on the last
    // day of May.
    EXPECT_EQ(Engine::Clock::UtcNow(), DateTime(2026, 5, 31, 22, 30, 0));
}

TEST(Time, FakeClockStopsAtTheEndsOfTheCalendar)
{
    const DateTime last = DateTime::FromTicks(DateTime::MaxTicks);
    Engine::ApplicationOptions options;
    options.ClockStart = DateTime(9999, 12, 31, 23, 59, 59);
    options.UtcOffset = Engine::TimeSpan(-5, 0, 0); // UTC is ahead, beyond the end
    Engine::Application app(options);
    // 120 frames are two seconds, one more than the calendar has left, so the local time stops at
    // the last tick instead of overflowing.
    app.RunFrames(120);
    EXPECT_EQ(Engine::Clock::LocalNow(), last);
    EXPECT_EQ(Engine::Clock::UtcNow(), last);

    app.GetFakeClock()->Set(DateTime(1, 1, 1, 0, 0, 1));
    // Two days back from the first second would fall before the calendar begins; the clock stops
    // at the default DateTime, its earliest value.
    app.GetFakeClock()->Advance(Engine::TimeSpan::FromDays(-2));
    EXPECT_EQ(Engine::Clock::LocalNow(), DateTime());
}

TEST(Time, SystemClockIsRestoredWhenTheApplicationEnds)
{
    {
        Engine::Application app;
        EXPECT_NE(dynamic_cast<const Engine::FakeClock*>(&Engine::Clock::Current()), nullptr);
    }
    EXPECT_NE(dynamic_cast<const Engine::SystemClock*>(&Engine::Clock::Current()), nullptr);
    // The wall clock, whatever the machine's date: bracketed by the host's own clock.
    const auto unixSeconds = [] {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
    // Rounded down here and up below, so the fraction of a second lost on the way cannot push the
    // bracket past the value between them.
    const DateTime before = DateTime::FromUnixSeconds(std::floor(unixSeconds()));
    const DateTime now = Engine::Clock::UtcNow();
    const DateTime after = DateTime::FromUnixSeconds(std::ceil(unixSeconds()));
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

TEST(Random, RangesStayInBoundsAndSeedsRepeat)
{
    Engine::Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i)
    {
        // The upper bound of a whole-number range is excluded, while the float range below may
        // reach it.
        const int value = Engine::Random::Range(2, 5);
        ASSERT_GE(value, 2);
        ASSERT_LT(value, 5);
        seen.insert(value);
        const float f = Engine::Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    // A thousand draws from three values leave practically no chance of missing one, and the fixed
    // seed makes the result repeat.
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(Engine::Random::Range(3, 3), 3);
    // An empty or reversed range gives its first argument back instead of failing.
    EXPECT_EQ(Engine::Random::Range(5, 1), 5);

    Engine::Random::Seed(42);
    const int first = Engine::Random::Range(0, 1000000);
    Engine::Random::Seed(42);
    EXPECT_EQ(Engine::Random::Range(0, 1000000), first);
}

} // namespace
