// TweenTests.cpp
// Tweens of one value: legs and loops, eases, delay, completion, ids, restart and their target.
#include "engine/core/Application.h"
#include "engine/core/Color.h"
#include "engine/core/LogCapture.h"
#include "engine/routine/RepeatingCalls.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/FixedSteps.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace
{

using Engine::Ease;
using Engine::LoopType;
using Engine::Tweens;

// A component with values to animate; frames of a quarter second keep leg boundaries exact.
class Animated final : public Engine::Component
{
public:
    float Alpha = 0;
    Engine::Color Tint = Engine::Color::White();
    // Holds each value the setter received, in order, so a repeated or extra write shows up as
    // well as a wrong one.
    std::vector<float> Seen;
    int Completions = 0;

    // The ease is left at its default so that each caller can choose one. The start value is
    // whatever Alpha holds when the tween begins.
    Engine::Tween FadeTo(float end, float duration)
    {
        return Tweens::To<float>(
            *this, [this] { return Alpha; },
            [this](float value) {
                Alpha = value;
                Seen.push_back(value);
            },
            end, duration);
    }
    std::function<void()> CountCompletion()
    {
        return [this] { ++Completions; };
    }
};

struct TweenTest : testing::Test
{
    // Declared before the component because it is initialised first and its scene creates and owns
    // the object.
    Engine::Application app{FixedSteps(0.25f)};
    Animated& animated = app.GetScene().CreateObject("Animated").AddComponent<Animated>();
};

TEST_F(TweenTest, LegsMeetAtTheirBoundariesForEachLoopType)
{
    // The duration is that of one leg: 0.5 s, or two frames. A yoyo leg ends on the turning value,
    // so 1 is seen at the boundary. A restarting leg begins anew there, so the boundary shows 0,
    // and 1 is seen only at the very end.
    const struct
    {
        int loops;
        LoopType type;
        std::vector<float> values;
    } cases[] = {
        {1, LoopType::Yoyo, {0.5f, 1}},
        {2, LoopType::Yoyo, {0.5f, 1, 0.5f, 0}},
        {3, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1}},
        {2, LoopType::Restart, {0.5f, 0, 0.5f, 1}},
    };
    for (const auto& c : cases)
    {
        // Alpha must go back to 0 as well as the records, since the next tween reads its start
        // from it and some cases leave it at 1.
        animated.Seen.clear();
        animated.Alpha = 0;
        animated.Completions = 0;
        animated.FadeTo(1, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete(animated.CountCompletion());
        // The two extra frames show that a finished tween writes nothing more and that completion
        // is reported once for the whole tween, not once for each leg.
        app.RunFrames(static_cast<int>(c.values.size()) + 2);
        EXPECT_EQ(animated.Seen, c.values) << c.loops << " loops";
        EXPECT_EQ(animated.Completions, 1) << c.loops << " loops";
    }
}

// Four frames make a leg. On the way there, OutQuad gives 1 - 0.75² = 0.4375 at a quarter. The way
// back runs the same values in reverse, so its first step is 0.9375; easing the return afresh
// would give 1 - 0.4375 = 0.5625.
TEST(Tween, DefaultEaseIsOutQuadAndTheWayBackMirrorsTheWayThere)
{
    Engine::Application fine{FixedSteps(0.125f)};
    Animated& target = fine.GetScene().CreateObject("Animated").AddComponent<Animated>();
    target.FadeTo(1, 0.5f).SetLoops(2, LoopType::Yoyo);
    fine.RunFrames(8);
    const std::vector<float> expected{0.4375f, 0.75f, 0.9375f, 1, 0.9375f, 0.75f, 0.4375f, 0};
    EXPECT_EQ(target.Seen, expected);
}

TEST_F(TweenTest, CurveEaseShapesTheProgress)
{
    // The curve gives 0.15625, 0.5, 0.84375 and 1 at the four quarters, and the end value of 2
    // doubles them.
    animated.FadeTo(2, 1).SetEase(Engine::AnimationCurve::EaseInOut(0, 0, 1, 1));
    app.RunFrames(4);
    EXPECT_EQ(animated.Seen, (std::vector<float>{0.3125f, 1, 1.6875f, 2}));
}

TEST_F(TweenTest, VectorAndColourTweensInterpolateEveryComponent)
{
    Engine::Transform& transform = animated.GetTransform();
    Tweens::Scale(transform, {3, 5, 1}, 0.5f).SetEase(Ease::Linear);
    Tweens::To<Engine::Color>(
        animated, [this] { return animated.Tint; }, [this](Engine::Color value) { animated.Tint = value; },
        Engine::Color{0, 0, 1, 0.5f}, 0.5f)
        .SetEase(Ease::Linear);
    // One frame is half of each tween. The scale goes from 1, 1, 1 halfway to 3, 5, 1, and the
    // tint from white halfway to its end, where alpha 1 and 0.5 meet at 0.75.
    app.RunFrames(1);
    EXPECT_EQ(transform.LocalScale(), Engine::Vector3(2, 3, 1));
    EXPECT_EQ(animated.Tint, (Engine::Color{0.5f, 0.5f, 1, 0.75f}));
}

TEST_F(TweenTest, DelayedTweenReadsItsStartValueWhenItStarts)
{
    // The delay takes two frames. At the end of the second the tween starts, reads 0.5 and writes
    // it back at progress 0; the next two frames give 0.75 and 1. A start read when the tween was
    // made would have been 0.
    animated.FadeTo(1, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    app.RunFrames(1);
    animated.Alpha = 0.5f; // changed while the tween waits
    app.RunFrames(3);
    EXPECT_EQ(animated.Seen, (std::vector<float>{0.5f, 0.75f, 1}));
}

TEST_F(TweenTest, CompleteJumpsToTheFinalValueWithOrWithoutItsCallback)
{
    // The final value depends on the number of yoyo legs: an even count ends back at the start, 0,
    // and an odd count at 1, whichever leg is running when the tween is completed.
    const struct
    {
        int loops;
        bool withCallbacks;
        float final;
        int completions;
    } cases[] = {{1, true, 1, 1}, {1, false, 1, 0}, {2, true, 0, 1}, {3, false, 1, 0}};
    for (const auto& c : cases)
    {
        animated.Alpha = 0;
        animated.Completions = 0;
        Engine::Tween tween =
            animated.FadeTo(1, 1).SetLoops(c.loops, LoopType::Yoyo).OnComplete(animated.CountCompletion());
        app.RunFrames(1);
        tween.Complete(c.withCallbacks);
        // This asks for callbacks even in the cases that were completed without them, so a tween
        // that could still be completed would raise the count.
        tween.Complete(true); // over already: nothing more
        EXPECT_EQ(animated.Alpha, c.final) << c.loops;
        EXPECT_EQ(animated.Completions, c.completions) << c.loops;
        EXPECT_FALSE(tween.IsActive()) << "auto-kill ends it";
    }
}

// Two tweens share the id 101 on different objects, so an id addresses a group across targets. One
// frame runs first so that all three are under way.
TEST_F(TweenTest, IdsCompleteOrKillOnlyTheirTweens)
{
    Animated& other = app.GetScene().CreateObject("Other").AddComponent<Animated>();
    Animated& third = app.GetScene().CreateObject("Third").AddComponent<Animated>();
    animated.FadeTo(1, 2).SetId(101).OnComplete(animated.CountCompletion());
    other.FadeTo(1, 2).SetId(7).OnComplete(other.CountCompletion());
    third.FadeTo(1, 2).SetId(101).OnComplete(third.CountCompletion());
    app.RunFrames(1);

    // Called without a second argument, Complete runs the completion callbacks: both tweens of the
    // group report theirs.
    Tweens::Complete(101);
    EXPECT_EQ(animated.Alpha, 1);
    EXPECT_EQ(third.Alpha, 1);
    EXPECT_EQ(animated.Completions + third.Completions, 2);
    EXPECT_LT(other.Alpha, 1);

    // Killing leaves the value where it was instead of moving it to the end. Ten frames are 2.5 s,
    // longer than the whole tween, so any further step would show.
    const float killedAt = other.Alpha;
    Tweens::Kill(7);
    app.RunFrames(10);
    EXPECT_EQ(other.Alpha, killedAt);
    EXPECT_EQ(other.Completions, 0);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, WithoutAutoKillAFinishedTweenRestartsFromItsStartValue)
{
    // Turning auto-kill off keeps the finished tween and its handle usable: it is both active and
    // complete until it is killed.
    Engine::Tween tween = animated.FadeTo(1, 0.5f)
                              .SetEase(Ease::Linear)
                              .SetAutoKill(false)
                              .OnComplete(animated.CountCompletion());
    app.RunFrames(3);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());

    animated.Seen.clear();
    // Restarting writes the remembered start value through the setter at once, which is the 0 that
    // heads the list. Two frames then give 0.5 and 1, and the third adds nothing.
    tween.Restart();
    EXPECT_EQ(animated.Alpha, 0);
    app.RunFrames(3);
    EXPECT_EQ(animated.Seen, (std::vector<float>{0, 0.5f, 1}));
    EXPECT_EQ(animated.Completions, 2);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, TweenDiesWithItsTargetAndCallsNothingIntoIt)
{
    // The setter writes outside the target, so a call after its death would show.
    float written = 0;
    int completions = 0;
    Engine::GameObject& doomed = app.GetScene().CreateObject("Doomed");
    Animated& target = doomed.AddComponent<Animated>();
    Tweens::To<float>(
        target, [] { return 0.0f; }, [&written](float value) { written = value; }, 1, 1)
        .OnComplete([&completions] { ++completions; });
    app.RunFrames(1);
    app.GetScene().Destroy(doomed);
    app.RunFrames(1); // still there in the frame it was destroyed in, deleted at its end
    // Read only after the frame that deletes the object, since the tween may still step during it.
    // The six frames that follow are 1.5 s, enough to finish the tween if it were still running.
    const float last = written;
    app.RunFrames(6);
    EXPECT_EQ(written, last);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, TweenMadeDuringAFrameStartsCountingInTheNextOne)
{
    struct Starter final : Engine::Component
    {
        Animated* Target = nullptr;
        void Start() override { Target->FadeTo(1, 0.5f).SetEase(Ease::Linear); }
    };
    // Target is set only after AddComponent has returned, so this relies on Start running later,
    // within the first frame. The tween made there gets the second and third frames, which give
    // 0.5 and 1.
    app.GetScene().CreateObject("Starter").AddComponent<Starter>().Target = &animated;
    app.RunFrames(3);
    EXPECT_EQ(animated.Seen, (std::vector<float>{0.5f, 1}));
}

} // namespace

namespace
{

// Every kind of call the tween and routine stages make into game code, failing.
TEST(Tween, AFailureEndsOnlyTheTweenOrCallItEscapesFrom)
{
    const auto fail = [] { throw std::runtime_error("boom"); };
    const auto failWith = [fail](float) { fail(); };
    const auto getter = [] { return 0.0f; };
    // Each entry sets up one failure on the object it is given. They capture the helpers above by
    // reference, which holds because the helpers and the table share this scope.
    const struct
    {
        const char* Name;
        std::function<void(Animated&)> Start;
    } cases[] = {
        {"a setter", [&](Animated& a) { Tweens::To<float>(a, getter, failWith, 1, 1); }},
        {"a getter",
         [&](Animated& a) {
             Tweens::To<float>(
                 a,
                 [fail] {
                     fail();
                     // Never reached, but it gives the lambda the float result that the getter
                     // needs.
                     return 0.0f;
                 },
                 failWith, 1, 1);
         }},
        {"a setter in a sequence",
         [&](Animated& a) { Tweens::Sequence(a).Insert(0, Tweens::To<float>(a, getter, failWith, 1, 1)); }},
        {"a sequence callback", [&](Animated& a) { Tweens::Sequence(a).InsertCallback(0.25f, fail); }},
        {"a completion callback",
         [&](Animated& a) {
             // The setter does nothing, so the only failure in this case is the completion
             // callback, after the single frame the tween lasts.
             Tweens::To<float>(
                 a, getter, [](float) {}, 1, 0.25f)
                 .OnComplete(fail);
         }},
        {"a delayed call", [&](Animated& a) { Engine::Invoke(a, fail, 0.25f); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // A new application and a new capture for each case keep tweens and log entries of one
        // case out of the next.
        Engine::Application run{FixedSteps(0.25f)};
        Engine::LogCapture log;
        Animated& failing = run.GetScene().CreateObject("Failing").AddComponent<Animated>();
        Animated& healthy = run.GetScene().CreateObject("Healthy").AddComponent<Animated>();
        c.Start(failing);
        healthy.FadeTo(1, 1).SetEase(Ease::Linear); // made after the failing one, so stepped after it
        // The healthy tween needs four frames. The other four give a failing tween or call time to
        // fail again: were it kept, the exception would be logged more than once.
        run.RunFrames(8);
        EXPECT_EQ(healthy.Seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1}));
        EXPECT_EQ(log.Count(Engine::LogLevel::Exception, "boom"), 1);
    }
}

} // namespace
