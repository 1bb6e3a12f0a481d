// RoutineUtilsTests.cpp
// Throwing routines report their end once; scheduled actions run later, on their component.
#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "game/ui/RoutineUtils.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Engine::Routine;
using Steps = std::vector<std::string>;
using VantorelLab::RoutineUtils;

// Starts routines and scheduled actions on a component, runs frames, and compares a log of steps
// or frame numbers with the expected one. Routines write to the fixture's list as they advance,
// and the done callback adds its own line to the same list, so one comparison covers both what
// happened and in which order. The component matters because deactivating its object ends whatever
// was started on it.
class Owner final : public Engine::Component
{
};

struct RoutineUtilsTest : testing::Test
{
    // Declared before app and so destroyed after it, which keeps the list alive for routines that
    // app still holds at the end of a test.
    Steps steps;
    Engine::Application app;
    Engine::GameObject& object = app.GetScene().CreateObject("Owner");
    Owner& owner = object.AddComponent<Owner>();

    RoutineUtils::DoneCallback RecordDone()
    {
        // A null failure means that the routine ended well; otherwise the exception's text goes
        // into the line.
        return [this](const std::exception* failure) {
            steps.push_back(failure ? std::string("done: ") + failure->what() : "done: none");
        };
    }
};

// Steps count from 1, so a failingStep of 0 means no failure. The list is held by reference across
// frames and must outlive the routine.
Routine StepsRoutine(Steps& steps, int count, int failingStep)
{
    for (int step = 1; step <= count; ++step)
    {
        // Throws before the step is recorded, so a failing step leaves no line of its own.
        if (step == failingStep)
            throw std::runtime_error("step " + std::to_string(step) + " failed");
        steps.push_back("step " + std::to_string(step));
        co_await Engine::NextFrame{};
    }
}

TEST_F(RoutineUtilsTest, RoutineThatEndsWellCallsDoneWithNoneOnceAfterItsLastStep)
{
    RoutineUtils::StartThrowingRoutine(owner, StepsRoutine(steps, 3, 0), RecordDone());
    // The first step runs inside the start call, before any frame.
    EXPECT_EQ(steps, (Steps{"step 1"}));
    // More frames than the routine needs, so that a second call of done would show up in the list.
    app.RunFrames(5);
    EXPECT_EQ(steps, (Steps{"step 1", "step 2", "step 3", "done: none"}));
}

TEST_F(RoutineUtilsTest, FailingStepReachesDoneAndNoFurtherStepRuns)
{
    Engine::LogCapture log;
    const auto handle = RoutineUtils::StartThrowingRoutine(owner, StepsRoutine(steps, 5, 3), RecordDone());
    app.RunFrames(5);
    EXPECT_EQ(steps, (Steps{"step 1", "step 2", "done: step 3 failed"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(log.CountAt(Engine::LogLevel::Exception), 0) << "the failure goes no further than done";
}

Routine OuterRoutine(Steps& steps)
{
    steps.push_back("outer");
    Routine inner = StepsRoutine(steps, 5, 2);
    // The inner failure is thrown again at this await, which ends the outer routine before its
    // last line.
    co_await inner;
    steps.push_back("after inner");
}

TEST_F(RoutineUtilsTest, FailureOfAnAwaitedRoutineReachesDoneThroughItsAwaiter)
{
    RoutineUtils::StartThrowingRoutine(owner, OuterRoutine(steps), RecordDone());
    app.RunFrames(3);
    EXPECT_EQ(steps, (Steps{"outer", "step 1", "done: step 2 failed"}));
}

TEST_F(RoutineUtilsTest, StoppedRoutineNeverCallsDone)
{
    RoutineUtils::StartThrowingRoutine(owner, StepsRoutine(steps, 3, 0), RecordDone());
    // Stopping is neither success nor failure, so done is not called at all.
    object.SetActive(false);
    app.RunFrames(5);
    EXPECT_EQ(steps, (Steps{"step 1"}));
}

TEST_F(RoutineUtilsTest, ScheduleRunsTheActionOnceAfterItsDelayAndNeverDuringTheCall)
{
    const struct
    {
        // At 60 frames a second, 1 second is 60 frames and 0.3 seconds is 18; a delay of 0 still
        // waits for the next frame.
        float delay;
        int64_t frame;
    } cases[] = {{0.0f, 1}, {1.0f, 60}, {0.3f, 18}};
    for (const auto& c : cases)
    {
        std::vector<int64_t> ranAt;
        // The cases share one application whose frame counter keeps running, so each is measured
        // from its own start.
        const int64_t calledAt = Engine::Time::frameCount();
        RoutineUtils::Schedule(
            owner, [&ranAt] { ranAt.push_back(Engine::Time::frameCount()); }, c.delay);
        EXPECT_TRUE(ranAt.empty()) << c.delay;
        // Longer than the longest delay, so an action that ran twice would leave a second entry.
        app.AdvanceSeconds(2.0);
        EXPECT_EQ(ranAt, (std::vector<int64_t>{calledAt + c.frame})) << c.delay;
    }
}

TEST_F(RoutineUtilsTest, ScheduledActionIsDroppedWhenItsObjectIsDeactivatedBeforeItIsDue)
{
    bool ran = false;
    RoutineUtils::Schedule(
        owner, [&ran] { ran = true; }, 0.5f);
    app.RunFrames(10);
    // Ten frames are about 0.17 seconds, well before the action is due at 0.5. Switching the
    // object back on does not bring the action back.
    object.SetActive(false);
    object.SetActive(true);
    app.AdvanceSeconds(1.0);
    EXPECT_FALSE(ran);
}

} // namespace
