// AnimatorTests.cpp
// Named triggers playing their tweens; the press shrinks and comes back even when repeated.
#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/tween/Animator.h"
#include "tests/engine/tween/FixedSteps.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

TEST(Animator, APressShrinksAndReturnsEvenWhenPressedAgainHalfWay)
{
    Engine::Application app(FixedSteps(1.0f / 64));
    Engine::GameObject& object = app.GetScene().CreateObject("Button");
    auto& animator = object.AddComponent<Engine::Animator>();
    animator.AddTrigger("Pressed", Engine::Animator::ShrinkAndReturn(0.5f, 0.125f));
    const auto scale = [&] { return object.GetTransform().LocalScale().x; };
    // Runs `frames` frames and answers the smallest scale seen.
    const auto lowest = [&](int frames) {
        float low = scale();
        for (int i = 0; i < frames; ++i)
        {
            app.RunFrames(1);
            low = std::min(low, scale());
        }
        return low;
    };

    animator.SetTrigger("Pressed");
    EXPECT_NEAR(lowest(20), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(scale(), 1.0f);

    animator.SetTrigger("Pressed");
    EXPECT_LT(lowest(5), 0.9f);
    animator.SetTrigger("Pressed");       // finishes the running press before playing again
    EXPECT_NEAR(lowest(20), 0.5f, 0.01f); // from full size, not from half-way down
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST(Animator, AnUnknownTriggerWarnsAndPlaysNothing)
{
    Engine::LogCapture log;
    Engine::Application app;
    Engine::GameObject& object = app.GetScene().CreateObject("Button");
    object.AddComponent<Engine::Animator>().SetTrigger("Pressed");
    app.RunFrames(10);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning, "[Animator] No trigger named \"Pressed\" on Button."));
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1.0f);
}

} // namespace
