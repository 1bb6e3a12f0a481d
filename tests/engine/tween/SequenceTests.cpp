// SequenceTests.cpp
// Sequences: tweens and callbacks at their times, completion, restart and their target.
#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/FixedSteps.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Engine::Ease;
using Engine::Tweens;

// Alpha is what the fades animate, and Calls keeps the names of the callbacks in the order they
// ran, so one comparison checks both which ran and when.
class Panel final : public Engine::Component
{
public:
    float Alpha = 0;
    std::vector<std::string> Calls;

    // The end value is fixed here, but the start is read through the getter once the tween begins.
    // Linear is set explicitly because the default ease is OutQuad, which would give 0.75 instead
    // of 0.5 halfway.
    Engine::Tween FadeTo(float end, float duration)
    {
        return Tweens::To<float>(
                   *this, [this] { return Alpha; }, [this](float value) { Alpha = value; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // The returned function keeps its own copy of the name but only a pointer to the panel, so it
    // must not be called after the panel is gone.
    std::function<void()> Record(std::string call)
    {
        return [this, call] { Calls.push_back(call); };
    }
};

struct SequenceTest : testing::Test
{
    // The application must be declared before the panel, since members are initialised in this
    // order and the panel is created in the application's scene. The scene owns it; this is only a
    // reference.
    Engine::Application app{FixedSteps(0.25f)};
    Panel& panel = app.GetScene().CreateObject("Panel").AddComponent<Panel>();

    // A message that fades in over 0.5 s, shows until 1.5 s and fades out by 2 s.
    Engine::Sequence BuildMessage()
    {
        // The entries are inserted out of time order on purpose: the callback at 1 comes before
        // the one at 0.25, so the recorded order shows that time decides and not insertion.
        Engine::Sequence sequence = Tweens::Sequence(panel);
        sequence.Insert(0, panel.FadeTo(1, 0.5f))
            .Insert(1.5f, panel.FadeTo(0, 0.5f).OnComplete(panel.Record("faded out")))
            .InsertCallback(1, panel.Record("at 1"))
            .InsertCallback(0.25f, panel.Record("at 0.25"))
            .OnComplete(panel.Record("done"));
        return sequence;
    }
};

TEST_F(SequenceTest, RunsItsTweensAndCallbacksAtTheirTimes)
{
    BuildMessage();
    // The frames add up from step to step, and the calls are cumulative. The totals are 1, 2, 4, 7
    // and 8 frames, which is 0.25, 0.5, 1, 1.75 and 2 s. At 1.75 s the second fade is halfway from
    // 1 to 0, and in the last frame its own completion runs before that of the sequence.
    const struct
    {
        int frames;
        float alpha;
        std::vector<std::string> calls;
    } steps[] = {
        {1, 0.5f, {"at 0.25"}},
        {1, 1, {"at 0.25"}},
        {2, 1, {"at 0.25", "at 1"}},
        {3, 0.5f, {"at 0.25", "at 1"}},
        {1, 0, {"at 0.25", "at 1", "faded out", "done"}},
    };
    for (const auto& step : steps)
    {
        app.RunFrames(step.frames);
        EXPECT_EQ(panel.Alpha, step.alpha) << "frame " << Engine::Time::frameCount();
        EXPECT_EQ(panel.Calls, step.calls) << "frame " << Engine::Time::frameCount();
    }
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(SequenceTest, CallbackSetsWhatATweenInsertedAtTheSameTimeStartsFrom)
{
    Engine::Sequence sequence = Tweens::Sequence(panel);
    // The second frame reaches 0.5 s, where the callback sets 0.5 before the tween reads its
    // start. The third frame is halfway from 0.5 to 1, giving 0.75; a start read too early, from
    // 0, would give 0.5.
    sequence.InsertCallback(0.5f, [this] { panel.Alpha = 0.5f; }).Insert(0.5f, panel.FadeTo(1, 0.5f));
    app.RunFrames(3);
    EXPECT_EQ(panel.Alpha, 0.75f);
}

TEST_F(SequenceTest, CompleteRunsWhatIsLeftWithCallbacksOrOnlySetsTheFinalValues)
{
    Engine::Sequence sequence = BuildMessage();
    // After two frames the first fade is done and "at 0.25" has run, so completing must add the
    // other three calls without repeating that one.
    app.RunFrames(2);
    sequence.Complete(true);
    EXPECT_EQ(panel.Alpha, 0);
    EXPECT_EQ(panel.Calls, (std::vector<std::string>{"at 0.25", "at 1", "faded out", "done"}));
    EXPECT_FALSE(sequence.IsActive());

    panel.Calls.clear();
    Engine::Sequence quiet = BuildMessage();
    // Completed before its first frame, with all its callbacks still pending, so an empty list
    // means that none of them ran.
    quiet.Complete(false);
    EXPECT_EQ(panel.Alpha, 0);
    EXPECT_TRUE(panel.Calls.empty());
}

TEST_F(SequenceTest, FinishedSequenceWithoutAutoKillRestartsAsAWhole)
{
    Engine::Sequence sequence = BuildMessage();
    // With auto-kill left on, the sequence would be gone after its last frame and could not be
    // restarted. The end comes at frame 8; the ninth runs past it.
    sequence.SetAutoKill(false);
    app.RunFrames(9);
    ASSERT_TRUE(sequence.IsComplete());

    panel.Calls.clear();
    sequence.Restart();
    EXPECT_EQ(panel.Alpha, 0) << "rewound to where the first fade began";
    app.RunFrames(1);
    EXPECT_EQ(panel.Alpha, 0.5f);
    // Seven frames after the restart is 1.75 s, the middle of the second fade. The eighth reaches
    // the end, and the full list of calls shows that callbacks, too, run again.
    app.RunFrames(6);
    EXPECT_EQ(panel.Alpha, 0.5f);
    app.RunFrames(1);
    EXPECT_EQ(panel.Calls, (std::vector<std::string>{"at 0.25", "at 1", "faded out", "done"}));
    EXPECT_TRUE(sequence.IsActive());

    Tweens::Kill(0); // no such id
    // The id belongs to the sequence as a whole, so completing by id takes both fades to their end
    // at once.
    sequence.SetId(5);
    sequence.Restart();
    Tweens::Complete(5, false);
    EXPECT_EQ(panel.Alpha, 0);
}

TEST_F(SequenceTest, SequenceDiesWithItsTargetButOutlivesATweenWhoseTargetDies)
{
    Panel& other = app.GetScene().CreateObject("Other").AddComponent<Panel>();
    Engine::Sequence sequence = Tweens::Sequence(panel);
    // Each tween follows the component it was made for, while the sequence follows the panel.
    // Losing the other object drops its tween, yet the seven frames still carry the panel's fade
    // past 1 s and complete the sequence once.
    sequence.Insert(0, other.FadeTo(1, 1)).Insert(0, panel.FadeTo(1, 1)).OnComplete(panel.Record("done"));
    app.RunFrames(1);
    app.GetScene().Destroy(other.GetGameObject());
    app.RunFrames(6);
    EXPECT_EQ(panel.Alpha, 1);
    EXPECT_EQ(panel.Calls, std::vector<std::string>{"done"});

    std::vector<std::string> calls;
    Engine::GameObject& doomed = app.GetScene().CreateObject("Doomed");
    Panel& owner = doomed.AddComponent<Panel>();
    // The callbacks write to a local list and not to the panel, so a call after the object's death
    // would be recorded without touching a deleted component. Four frames reach 1 s, well past the
    // callback at 0.5 s.
    Tweens::Sequence(owner).InsertCallback(0.5f, [&calls] { calls.push_back("late"); }).OnComplete([&calls] {
        calls.push_back("done");
    });
    app.GetScene().Destroy(doomed);
    app.RunFrames(4);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SequenceTest, ATweenThatFailedStaysOutWhenItsSequenceRestarts)
{
    // The capture must exist before the frames run, because the exception from the setter ends up
    // in the log and does not escape from RunFrames.
    Engine::LogCapture log;
    Engine::Sequence sequence = Tweens::Sequence(panel);
    const auto failing = Tweens::To<float>(
        panel, [] { return 0.0f; }, [](float) { throw std::runtime_error("setter failed"); }, 1, 0.5f);
    sequence.Insert(0, failing).Insert(0, panel.FadeTo(1, 0.5f)).InsertCallback(0.5f, panel.Record("at 0.5"));
    sequence.SetAutoKill(false);
    app.RunFrames(3);
    EXPECT_EQ(panel.Alpha, 1);

    // The healthy fade rewinds to 0 and runs again, and the callback is recorded a second time.
    // The exception count stays at 1 over both runs, which shows that the failed tween was not
    // started again.
    sequence.Restart();
    EXPECT_EQ(panel.Alpha, 0);
    app.RunFrames(3);
    EXPECT_EQ(panel.Alpha, 1);
    EXPECT_EQ(panel.Calls, (std::vector<std::string>{"at 0.5", "at 0.5"}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception, "setter failed"), 1);
}

TEST_F(SequenceTest, StartedSequenceTakesNothingMore)
{
    Engine::LogCapture log;
    Engine::Sequence sequence = BuildMessage();
    app.RunFrames(1);
    sequence.InsertCallback(3, panel.Record("late"));
    // Twenty more frames reach 5.25 s, beyond the rejected callback's time of 3 s, so it would
    // have been recorded after "done" had it been taken.
    app.RunFrames(20);
    EXPECT_EQ(panel.Calls.back(), "done");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "[Tween] A sequence that has started takes no more tweens or callbacks."));
}

} // namespace
