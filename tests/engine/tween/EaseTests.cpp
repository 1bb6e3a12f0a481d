// EaseTests.cpp
// The shapes of the named eases and of animation curves.
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace
{

using Engine::AnimationCurve;
using Engine::Ease;

TEST(Ease, NamedEasesRunFromZeroToOneWithTheirShapes)
{
    const struct
    {
        Ease ease;
        float quarter;
        float half;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.5f},
        {Ease::InSine, 0.0761205f, 0.2928932f},
        {Ease::OutSine, 0.3826834f, 0.7071068f},
        {Ease::InOutSine, 0.1464466f, 0.5f},
        {Ease::InQuad, 0.0625f, 0.25f},
        {Ease::OutQuad, 0.4375f, 0.75f},
        {Ease::InOutQuad, 0.125f, 0.5f},
        {Ease::InCubic, 0.015625f, 0.125f},
        {Ease::OutCubic, 0.578125f, 0.875f},
        {Ease::InOutCubic, 0.0625f, 0.5f},
    };
    // The in-out eases give 0.5 at the half by symmetry, so only the quarter tells them apart:
    // InOutQuad gives 2 * 0.25² = 0.125 and InOutCubic 4 * 0.25³ = 0.0625.
    for (const auto& c : cases)
    {
        const int ease = static_cast<int>(c.ease);
        EXPECT_FLOAT_EQ(Engine::EaseValue(c.ease, 0), 0) << ease;
        EXPECT_NEAR(Engine::EaseValue(c.ease, 0.25f), c.quarter, 1e-6) << ease;
        EXPECT_NEAR(Engine::EaseValue(c.ease, 0.5f), c.half, 1e-6) << ease;
        EXPECT_NEAR(Engine::EaseValue(c.ease, 1), 1, 1e-6) << ease;
    }
}

TEST(AnimationCurve, EvaluatesHermiteSpansAndHoldsItsEndsOutsideThem)
{
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
    const AnimationCurve easeInOut = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Out of order on purpose; a slope of 6 at the start overshoots past 1 before settling.
    const AnimationCurve overshoot({{1, 1, 0, 0}, {0, 0, 0, 6}});
    // A key reads time, value, slope in, slope out. On a unit span from 0 to 1, the value part is
    // 3t² - 2t³ and the starting slope adds 6 * (t³ - 2t² + t). At 0.5 that is 0.5 + 0.75 = 1.25,
    // at 0.75 it is 0.84375 + 0.28125 = 1.125. Both match only if the keys are sorted by time
    // first.
    const struct
    {
        const AnimationCurve& curve;
        float time;
        float value;
    } cases[] = {
        {linear, 0.25f, 0.25f},       {linear, -1, 0},         {linear, 2, 1},
        {easeInOut, 0.25f, 0.15625f}, {easeInOut, 0.5f, 0.5f}, {overshoot, 0.75f, 1.125f},
        {overshoot, 0.5f, 1.25f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-6) << c.time;

    // No keys give 0, and a lone key holds its value at times before it too.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    EXPECT_EQ(AnimationCurve({{0.5f, 7, 0, 0}}).Evaluate(0.1f), 7);
}

} // namespace
