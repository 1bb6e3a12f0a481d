// RoutineTests.cpp
// Routines across frames: first steps, waits, nested awaits, operations, failures and stopping.
#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/routine/AsyncOperation.h"
#include "engine/routine/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Engine::Application;
using Engine::Routine;
using Steps = std::vector<std::string>;

// An empty component: routines need an owner, and this one adds no behaviour that could disturb
// the recorded steps.
class Owner final : public Engine::Component
{
};

// An operation the test completes by hand, as the network pump completes a request.
class TestOperation final : public Engine::AsyncOperation
{
public:
    // The flag is optional. When given, it must outlive the operation, since the destructor writes
    // to it.
    explicit TestOperation(bool* destroyed = nullptr) : _destroyed(destroyed) {}
    ~TestOperation() override
    {
        if (_destroyed)
            *_destroyed = true;
    }
    // Runs whatever waits on the operation before it returns, so the tests can check the result
    // right after the call.
    void Finish() { Complete(); }

private:
    bool* _destroyed;
};

struct RoutineTest : testing::Test
{
    // Declared before the application and so destroyed after it: routines still alive at the end
    // of a test hold a reference to this vector.
    Steps steps;
    Application app;
    // Member initialisers run in order of declaration, so the application must stand above the
    // object, and the object above its component.
    Engine::GameObject& object = app.GetScene().CreateObject("Owner");
    Owner& owner = object.AddComponent<Owner>();
};

// A coroutine keeps only the reference to the vector, so the caller's vector must live as long as
// the routine. With 2 frames it writes "step 0" when started, "step 1" in the next frame and "end"
// in the one after.
Routine CountFramesRoutine(Steps& steps, int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        steps.push_back("step " + std::to_string(i));
        co_await Engine::NextFrame{};
    }
    steps.push_back("end");
}

TEST_F(RoutineTest, FirstStepRunsBeforeStartReturnsAndLaterOnesOncePerFrame)
{
    const Engine::RoutineHandle handle = Engine::StartRoutine(owner, CountFramesRoutine(steps, 2));
    EXPECT_EQ(steps, (Steps{"step 0"}));
    EXPECT_TRUE(handle.IsRunning());

    app.RunFrames(1);
    EXPECT_EQ(steps, (Steps{"step 0", "step 1"}));
    app.RunFrames(1);
    EXPECT_EQ(steps, (Steps{"step 0", "step 1", "end"}));
    EXPECT_FALSE(handle.IsRunning());
}

// Both the wait and the result go through the caller: the frame number is written to a reference
// that must stay valid until the routine resumes.
Routine WaitRoutine(float seconds, int64_t& resumedAt)
{
    co_await Engine::WaitForSeconds{seconds};
    resumedAt = Engine::Time::frameCount();
}

TEST_F(RoutineTest, WaitForSecondsResumesInTheFirstFrameThatReachesItsGameTime)
{
    // At 60 frames a second 0.5 seconds take 30 frames and 300 seconds take 18000. Zero and
    // negative times still wait for one frame; they do not resume inside the start call.
    const struct
    {
        float seconds;
        int64_t frames;
    } cases[] = {{0.0f, 1}, {-1.0f, 1}, {1.0f / 60.0f, 1}, {0.5f, 30}, {1.0f, 60}, {300.0f, 18000}};
    for (const auto& c : cases)
    {
        int64_t resumedAt = -1;
        // The cases share one application whose clock runs on, so the expected frame is counted
        // from here and not from zero.
        const int64_t startedAt = Engine::Time::frameCount();
        Engine::StartRoutine(owner, WaitRoutine(c.seconds, resumedAt));
        // Runs to one frame short of the goal, where the routine must still be waiting. The next
        // single frame has to resume it, so being early and being late both fail.
        app.RunFrames(static_cast<int>(c.frames) - 1);
        EXPECT_EQ(resumedAt, -1) << c.seconds;
        app.RunFrames(1);
        EXPECT_EQ(resumedAt, startedAt + c.frames) << c.seconds;
    }
}

// Calls itself until depth 3, which waits on the operation. Started at depth 1 it makes a chain of
// three routines; started at depth 3 it is a single routine waiting directly.
Routine InnerRoutine(Steps& steps, TestOperation& operation, int depth)
{
    steps.push_back("enter " + std::to_string(depth));
    if (depth == 3)
        co_await operation;
    else
        co_await InnerRoutine(steps, operation, depth + 1);
    // The frame number is read after the wait, so it shows when each level resumed.
    steps.push_back("leave " + std::to_string(depth) + " in frame " +
                    std::to_string(Engine::Time::frameCount()));
}

TEST_F(RoutineTest, ChainOfNestedAwaitsResumesWithinTheFrameTheOperationCompletes)
{
    TestOperation operation;
    const auto handle = Engine::StartRoutine(owner, InnerRoutine(steps, operation, 1));
    EXPECT_EQ(steps, (Steps{"enter 1", "enter 2", "enter 3"}));
    app.RunFrames(3);
    EXPECT_EQ(steps.size(), 3u);

    // Called between frames, while the count is still 3. All three levels finish inside this call,
    // from the innermost outwards, without a further frame.
    operation.Finish();
    EXPECT_EQ(steps, (Steps{"enter 1", "enter 2", "enter 3", "leave 3 in frame 3", "leave 2 in frame 3",
                            "leave 1 in frame 3"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ChainOfAwaitsThatCompleteImmediatelyEndsInsideTheStartCall)
{
    TestOperation operation;
    // Completed before anything awaits it, so the chain never suspends and ends in frame 0, before
    // any frame has run.
    operation.Finish();
    const auto handle = Engine::StartRoutine(owner, InnerRoutine(steps, operation, 1));
    EXPECT_EQ(steps, (Steps{"enter 1", "enter 2", "enter 3", "leave 3 in frame 0", "leave 2 in frame 0",
                            "leave 1 in frame 0"}));
    EXPECT_FALSE(handle.IsRunning());
}

Routine FailingRoutine(Steps& steps)
{
    for (int step = 1; step <= 4; ++step)
    {
        // "step 1" is written at the start and "step 2" in frame 1; the exception comes in frame
        // 2, after the routine has already been suspended twice.
        if (step == 3)
            throw std::runtime_error("third step failed");
        steps.push_back("step " + std::to_string(step));
        co_await Engine::NextFrame{};
    }
}

Routine CatchingRoutine(Steps& steps)
{
    try
    {
        Routine failing = FailingRoutine(steps);
        // The exception leaves the inner routine and is thrown again here, inside the try block.
        // Had it been lost, "no failure" would be in the list.
        co_await failing;
        steps.push_back("no failure");
    }
    catch (const std::runtime_error& failure)
    {
        steps.push_back(std::string("caught: ") + failure.what());
    }
}

TEST_F(RoutineTest, FailureEndsTheRoutineAndReachesItsAwaiter)
{
    Engine::LogCapture log;
    Engine::StartRoutine(owner, CatchingRoutine(steps));
    app.RunFrames(5);
    EXPECT_EQ(steps, (Steps{"step 1", "step 2", "caught: third step failed"}));
    // A failure that its awaiter catches is not reported to the log as well.
    EXPECT_EQ(log.CountAt(Engine::LogLevel::Exception), 0);
}

TEST_F(RoutineTest, FailureOfAStartedRoutineIsLoggedAndEndsOnlyIt)
{
    Engine::LogCapture log;
    Steps others;
    const auto failing = Engine::StartRoutine(owner, FailingRoutine(steps));
    // Runs beside the failing routine on the same component. Its "end" comes in frame 4, two
    // frames after the failure, so it shows that the other one was not taken down too.
    Engine::StartRoutine(owner, CountFramesRoutine(others, 4));
    app.RunFrames(5);
    EXPECT_EQ(steps, (Steps{"step 1", "step 2"}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception, "third step failed"), 1);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_EQ(others.back(), "end");
}

Routine HoldOperationRoutine(Steps& steps, bool& operationDestroyed)
{
    // Lives in the routine's own frame, so the flag turns true only when that frame is destroyed,
    // not when the routine is merely never resumed.
    TestOperation operation(&operationDestroyed);
    steps.push_back("waiting");
    co_await operation;
    steps.push_back("resumed");
}

TEST_F(RoutineTest, RoutinesStopWhenTheirObjectLeavesTheHierarchyOrIsDestroyed)
{
    const struct
    {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; what each
        // needs comes in as an argument.
        void (*stop)(Engine::Scene&, Engine::GameObject& parent, Engine::GameObject& child, Owner& owner);
    } cases[] = {
        {"deactivated", [](auto&, auto&, auto& child, auto&) { child.SetActive(false); }},
        {"deactivated and reactivated",
         [](auto&, auto&, auto& child, auto&) {
             // Off and on again within the same frame: the routines must stay stopped and not pick
             // up where they were once the object is active.
             child.SetActive(false);
             child.SetActive(true);
         }},
        {"parent deactivated", [](auto&, auto& parent, auto&, auto&) { parent.SetActive(false); }},
        {"component destroyed", [](auto& scene, auto&, auto&, auto& owner) { scene.Destroy(owner); }},
        {"object destroyed", [](auto& scene, auto&, auto& child, auto&) { scene.Destroy(child); }},
    };
    for (const auto& c : cases)
    {
        Engine::Scene& scene = app.GetScene();
        // Each case gets a fresh parent and child, since the one before may have destroyed or
        // deactivated its own.
        Engine::GameObject& parent = scene.CreateObject("Parent");
        Engine::GameObject& child = scene.CreateObject("Child", &parent.GetTransform());
        Owner& childOwner = child.AddComponent<Owner>();
        Steps counted;
        Steps held;
        bool operationDestroyed = false;
        // Ten frames are more than the four that run, so the routine cannot have ended by itself
        // when the checks find it stopped.
        const auto counting = Engine::StartRoutine(childOwner, CountFramesRoutine(counted, 10));
        const auto holding = Engine::StartRoutine(childOwner, HoldOperationRoutine(held, operationDestroyed));
        app.RunFrames(1);

        // By now the counting routine has written "step 0" at its start and "step 1" in the one
        // frame run. The three frames that follow must add nothing.
        c.stop(scene, parent, child, childOwner);
        app.RunFrames(3);
        EXPECT_EQ(counted, (Steps{"step 0", "step 1"})) << c.name;
        EXPECT_EQ(held, (Steps{"waiting"})) << c.name;
        EXPECT_TRUE(operationDestroyed) << c.name << ": the stopped routine's locals are released";
        EXPECT_FALSE(counting.IsRunning()) << c.name;
        EXPECT_FALSE(holding.IsRunning()) << c.name;
    }
}

TEST_F(RoutineTest, DisablingTheComponentAloneDoesNotStopItsRoutines)
{
    Engine::StartRoutine(owner, CountFramesRoutine(steps, 2));
    // Unlike deactivating the object, this leaves the routine running, and it reaches its end in
    // frame 2.
    owner.SetEnabled(false);
    app.RunFrames(2);
    EXPECT_EQ(steps.back(), "end");
}

TEST_F(RoutineTest, OperationCompletedAfterTheOwnerWentDoesNotResume)
{
    TestOperation operation;
    const auto handle = Engine::StartRoutine(owner, InnerRoutine(steps, operation, 3));
    object.SetActive(false);
    // The routine that waited is already stopped, so completing the operation must find nobody to
    // resume.
    operation.Finish();
    EXPECT_EQ(steps, (Steps{"enter 3"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, DestroyingAnAwaitedOperationStopsTheRoutine)
{
    auto operation = std::make_unique<TestOperation>();
    const auto handle = Engine::StartRoutine(owner, InnerRoutine(steps, *operation, 3));
    // Destroyed without ever completing. The waiting routine counts as stopped at once, before
    // another frame runs.
    operation.reset();
    EXPECT_FALSE(handle.IsRunning());
    app.RunFrames(2);
    EXPECT_EQ(steps, (Steps{"enter 3"}));
}

Routine StarterRoutine(Steps& steps, Owner& owner)
{
    steps.push_back("outer 1");
    co_await Engine::NextFrame{};
    // The inner routine takes its first step before this call returns, which puts "step 0" between
    // "outer 1" and "outer 2".
    Engine::StartRoutine(owner, CountFramesRoutine(steps, 1));
    steps.push_back("outer 2");
    co_await Engine::NextFrame{};
    steps.push_back("outer 3");
}

TEST_F(RoutineTest, RoutineStartedInsideAnotherOnesStepRunsItsFirstStepAtOnce)
{
    Engine::StartRoutine(owner, StarterRoutine(steps, owner));
    app.RunFrames(3);
    // In frame 2 the outer routine resumes first, although the inner one began its wait earlier in
    // frame 1.
    EXPECT_EQ(steps, (Steps{"outer 1", "step 0", "outer 2", "outer 3", "end"}));
}

Routine StopSelfRoutine(Steps& steps, Engine::RoutineHandle& self)
{
    steps.push_back("before");
    co_await Engine::NextFrame{};
    // Stopping from inside does not cut the running step short. It takes effect at the next
    // co_await, so "rest of the step" is still written and "never" is not.
    self.Stop();
    steps.push_back("rest of the step");
    co_await Engine::NextFrame{};
    steps.push_back("never");
}

TEST_F(RoutineTest, HandleStopsARoutineEvenFromInsideItsOwnStep)
{
    Engine::RoutineHandle self;
    // The handle is filled only when StartRoutine returns, after the first step. The routine may
    // therefore use it only after its first wait, through the reference it holds.
    self = Engine::StartRoutine(owner, StopSelfRoutine(steps, self));
    app.RunFrames(3);
    EXPECT_EQ(steps, (Steps{"before", "rest of the step"}));
    EXPECT_FALSE(self.IsRunning());

    Steps others;
    const auto other = Engine::StartRoutine(owner, CountFramesRoutine(others, 5));
    other.Stop();
    app.RunFrames(2);
    EXPECT_EQ(others, (Steps{"step 0"}));
}

TEST_F(RoutineTest, StopAllRoutinesStopsOnlyThatComponentsRoutines)
{
    Owner& second = object.AddComponent<Owner>();
    Steps others;
    Engine::StartRoutine(owner, CountFramesRoutine(steps, 3));
    Engine::StartRoutine(second, CountFramesRoutine(others, 3));
    // Both components sit on the same object, so the second routine reaching its end shows that
    // the stop goes by component.
    Engine::StopAllRoutines(owner);
    app.RunFrames(3);
    EXPECT_EQ(steps, (Steps{"step 0"}));
    EXPECT_EQ(others.back(), "end");
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectStartsNothing)
{
    Engine::LogCapture log;
    // Not even the first step may run, which the empty list shows, and the returned handle still
    // answers IsRunning with false.
    object.SetActive(false);
    const auto handle = Engine::StartRoutine(owner, CountFramesRoutine(steps, 1));
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "[Routine] Cannot start a routine on 'Owner': the object is inactive."));
}

} // namespace
