// RepeatingCallsTests.cpp
// Repeating calls: their timing on the frame clock, failures, and what stops them.
#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/routine/RepeatingCalls.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace
{

using Engine::Application;

// Sets a repeating call when it starts, as the game's timers do.
class Timer final : public Engine::Component
{
public:
    // Keeps a reference to the caller's vector. The tests declare that vector before the
    // application, so it is destroyed after the components that write to it.
    Timer(float delay, float period, std::vector<int64_t>& frames)
        : _delay(delay), _period(period), _frames(frames)
    {
    }

protected:
    void Start() override
    {
        // The delay counts from Start, which runs in the component's first frame, and not from
        // AddComponent. The callback records the frame number, so the tests check when each call
        // came as well as how many there were.
        Engine::InvokeRepeating(
            *this, [this] { _frames.push_back(Engine::Time::frameCount()); }, _delay, _period);
    }

private:
    float _delay;
    float _period;
    std::vector<int64_t>& _frames;
};

// Has no behaviour of its own; it is there to own calls that the tests set from outside a frame.
class Owner final : public Engine::Component
{
};

TEST(RepeatingCalls, FirstCallAfterTheDelayThenEveryPeriod)
{
    // At 60 frames a second, 15 seconds are 900 frames; counted from Start in frame 1, the first
    // call falls in frame 901. A period of 300 seconds adds 18000 frames, which gives 18901.
    const struct
    {
        float delay;
        float period;
        std::vector<int64_t> frames;
    } cases[] = {
        {0.0f, 300.0f, {1, 18001, 36001}}, // due at once: in the frame that set it
        {15.0f, 300.0f, {901, 18901}},
        {30.0f, 60.0f, {1801, 5401, 9001, 12601, 16201, 19801, 23401, 27001, 30601, 34201}},
        {0.5f, 0.5f, {31, 61, 91}},
    };
    for (const auto& c : cases)
    {
        std::vector<int64_t> frames;
        Application app;
        app.GetScene().CreateObject("Timer").AddComponent<Timer>(c.delay, c.period, frames);
        // Stops at the last expected frame, so a call that comes late is missing from the list and
        // an extra one on the way makes it longer.
        app.RunFrames(static_cast<int>(c.frames.back()));
        EXPECT_EQ(frames, c.frames) << c.delay << " then every " << c.period;
    }
}

TEST(RepeatingCalls, GoOnWhileTheObjectIsInactiveAndStopWhenItIsDestroyed)
{
    std::vector<int64_t> frames;
    Application app;
    Engine::GameObject& object = app.GetScene().CreateObject("Timer");
    object.AddComponent<Timer>(0.0f, 1.0f / 60.0f, frames);
    app.RunFrames(2);
    // Frames 3 and 4 run while the object is inactive, and both still show up in the list below.
    object.SetActive(false);
    app.RunFrames(2);
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 3, 4}));

    app.GetScene().Destroy(object);
    app.RunFrames(3);
    EXPECT_EQ(frames.size(), 4u);
}

TEST(RepeatingCalls, CancelInvokeStopsOnlyThatComponentsCalls)
{
    std::vector<int64_t> cancelled;
    std::vector<int64_t> kept;
    Application app;
    Engine::GameObject& object = app.GetScene().CreateObject("Timers");
    Timer& first = object.AddComponent<Timer>(0.0f, 1.0f / 60.0f, cancelled);
    object.AddComponent<Timer>(0.0f, 1.0f / 60.0f, kept);
    app.RunFrames(1);
    // Both timers sit on the same object, so this tells cancelling by component from cancelling by
    // object.
    Engine::CancelInvoke(first);
    app.RunFrames(2);
    EXPECT_EQ(cancelled, (std::vector<int64_t>{1}));
    EXPECT_EQ(kept, (std::vector<int64_t>{1, 2, 3}));
}

TEST(RepeatingCalls, FailingCallIsLoggedAndRunsAgainNextPeriod)
{
    Engine::LogCapture log;
    Application app;
    Owner& owner = app.GetScene().CreateObject("Owner").AddComponent<Owner>();
    int calls = 0;
    // Set before any frame has run. With no delay and a period of one frame, three frames make
    // three calls, although each of them throws.
    Engine::InvokeRepeating(
        owner,
        [&calls] {
            ++calls;
            throw std::runtime_error("timer failed");
        },
        0.0f, 1.0f / 60.0f);
    app.RunFrames(3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception, "timer failed"), 3);
}

TEST(RepeatingCalls, PeriodThatIsNotPositiveIsRefused)
{
    Engine::LogCapture log;
    Application app;
    Owner& owner = app.GetScene().CreateObject("Owner").AddComponent<Owner>();
    int calls = 0;
    // With no delay the first call would be due at once, so a count of zero shows that the whole
    // request was refused, not just its repeats.
    Engine::InvokeRepeating(
        owner, [&calls] { ++calls; }, 0.0f, 0.0f);
    app.RunFrames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error, "[InvokeRepeating] The period must be positive, not 0."));
}

TEST(RepeatingCalls, ADelayedCallRunsOnceAndSurvivesDeactivationButNotCancelOrDestruction)
{
    Application app;
    Engine::GameObject& object = app.GetScene().CreateObject("Owner");
    Owner& owner = object.AddComponent<Owner>();
    std::vector<int64_t> frames;
    // 0.15 seconds are 9 frames, counted from frame 0. The object goes inactive after frame 3, so
    // the call comes due while it is inactive. The many frames after it show that it does not
    // repeat.
    Engine::Invoke(
        owner, [&frames] { frames.push_back(Engine::Time::frameCount()); }, 0.15f);
    app.RunFrames(3);
    object.SetActive(false);
    app.RunFrames(60);
    EXPECT_EQ(frames, std::vector<int64_t>{9});

    object.SetActive(true);
    // This call and the one on the doomed object push 0 and -1, values no frame can record here,
    // so a wrong list tells which of the two still ran. Their delay of 6 frames lies well within
    // the 60 that follow.
    Engine::Invoke(
        owner, [&frames] { frames.push_back(0); }, 0.1f);
    Engine::CancelInvoke(owner);
    Owner& doomed = app.GetScene().CreateObject("Doomed").AddComponent<Owner>();
    Engine::Invoke(
        doomed, [&frames] { frames.push_back(-1); }, 0.1f);
    app.GetScene().Destroy(doomed.GetGameObject());
    app.RunFrames(60);
    EXPECT_EQ(frames, std::vector<int64_t>{9});
}

} // namespace
