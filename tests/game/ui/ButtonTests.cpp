// ButtonTests.cpp
// UIButton's spam protection, dropped and delayed clicks and disabled look; AnimatedButton's press.
#include "engine/tween/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/AnimatedButton.h"
#include "game/ui/UIButton.h"
#include "tests/game/ui/NavigationScene.h"

#include <gtest/gtest.h>

namespace
{

using Engine::TouchPhase;
using Engine::Vector2;
using NavigationTest::Animated;
using NavigationTest::NavigationScene;
using VantorelLab::AnimatedButton;
using VantorelLab::ScreenNames;
using VantorelLab::ScreenTransitionAnimationType;
using VantorelLab::UIButton;

// Both scenes put their button at {0, 0} with a size of 200 x 100, and touches at this point land
// on it.
const Vector2 Centre{540, 960};

// A button in the middle of the canvas, over two screens that fade into each other.
struct ButtonScene : NavigationScene
{
    explicit ButtonScene(float fadeSeconds = 0.5f)
    {
        const auto fade = Animated(ScreenTransitionAnimationType::Fade, fadeSeconds);
        AddScreen(ScreenNames::MainMenu, fade, fade);
        AddScreen(ScreenNames::Game, fade, fade);
        image = &Image("Button", {0, 0}, {200, 100});
        button = &image->GetGameObject().AddComponent<UIButton>();
        button->SetTargetGraphic(image);
        // The handler captures `this`, so a scene must stay where it was built and not be copied
        // or moved.
        button->OnClick().Subscribe([this] { ++clicks; });
        Build();
        // Clicks are dropped during a screen transition, so the opening fade, half a second by
        // default, has to be over before a test taps.
        Frame();
        Seconds(1);
    }

    /** A tap in the frame after `frames` frames. */
    void TapAfter(int frames)
    {
        // The last of the `frames` frames is the one that handles the touch. TapAfter(12) runs 11
        // frames, feeds the tap and runs one more, which puts it 12 frames or 0.2 s after the
        // previous tap.
        Frame(frames - 1);
        input.FeedTouch(0, TouchPhase::Began, Centre);
        input.FeedTouch(0, TouchPhase::Ended, Centre);
        Frame();
    }

    Engine::Image* image = nullptr;
    UIButton* button = nullptr;
    int clicks = 0;
};

TEST(UIButton, SpamProtectionIgnoresClicksTooCloseToTheLastAcceptedOne)
{
    ButtonScene scene;
    scene.button->SpamClickingProtection = true;
    scene.TapAfter(1);
    EXPECT_EQ(scene.clicks, 1);
    scene.TapAfter(12); // 0.2 s later: ignored
    EXPECT_EQ(scene.clicks, 1);
    // 12 + 9 = 21 frames after the accepted click, but only 9 frames, 0.15 s, after the ignored
    // one. The wait is therefore measured from the last accepted click.
    scene.TapAfter(9); // 0.35 s after the first: had the ignored click counted, this one would be too close
    EXPECT_EQ(scene.clicks, 2);

    scene.button->SpamClickingProtection = false;
    // One frame after the last click, which is accepted only because the protection is off.
    scene.TapAfter(1);
    EXPECT_EQ(scene.clicks, 3);
}

TEST(UIButton, ClicksDuringAScreenTransitionAreDroppedAndLeaveTheTimestampAlone)
{
    ButtonScene scene(0.1f);
    scene.button->SpamClickingProtection = true;
    scene.TapAfter(1);
    // Waits until the spam protection would accept a click again, so that the next one can be lost
    // only to the transition.
    scene.Frame(21); // 0.35 s later
    scene.screenController->Show(ScreenNames::Game, false, true, true);
    scene.TapAfter(1);
    EXPECT_EQ(scene.clicks, 1);
    scene.Frame(6);
    ASSERT_FALSE(scene.screenController->IsBusy());
    EXPECT_EQ(scene.clicks, 1); // dropped, not delayed until the end
    // 1 + 6 = 7 frames separate this tap from the dropped one, and 21 + 1 + 7 = 29 from the
    // accepted one. Had the dropped click moved the timestamp, this one would be refused.
    scene.TapAfter(1);          // 0.12 s after the dropped click, 0.48 s after the accepted one
    EXPECT_EQ(scene.clicks, 2);
}

TEST(UIButton, ADelayedClickFiresAfterItsDelayUnlessTheButtonIsDeactivated)
{
    ButtonScene scene;
    scene.button->InvokeDelay = 0.2f;
    scene.TapAfter(1);
    EXPECT_EQ(scene.clicks, 0);
    // The delay of 0.2 s is 12 frames. The checks at 11 and 13 frames leave one frame on either
    // side, so rounding of the frame times does not matter.
    scene.Frame(11);
    EXPECT_EQ(scene.clicks, 0);
    scene.Frame(2);
    EXPECT_EQ(scene.clicks, 1);

    scene.TapAfter(1);
    scene.Frame(5);
    // Five of the twelve frames have passed, so the click is still waiting. Deactivation cancels
    // it, and activating the button again does not bring it back.
    scene.button->GetGameObject().SetActive(false);
    scene.button->GetGameObject().SetActive(true);
    scene.Seconds(1);
    EXPECT_EQ(scene.clicks, 1);
}

TEST(UIButton, ADisabledButtonDimsItsGraphicAndAnEnabledOneIsAtFullScale)
{
    ButtonScene scene;
    scene.image->SetColor({0.2f, 0.4f, 0.6f, 1});
    scene.button->SetInteractable(false);
    EXPECT_FLOAT_EQ(scene.image->GetColor().a, 0.5f);
    // Only the alpha changes; the colour channels keep the values set by the caller.
    EXPECT_FLOAT_EQ(scene.image->GetColor().g, 0.4f);
    scene.button->SetInteractable(true);
    EXPECT_FLOAT_EQ(scene.image->GetColor().a, 1.0f);
    // The new alpha is set while the button is enabled and takes effect the next time it is
    // disabled.
    scene.button->DisabledAlpha = 0.25f;
    scene.button->SetInteractable(false);
    EXPECT_FLOAT_EQ(scene.image->GetColor().a, 0.25f);

    // Stands for a scale left behind by an interrupted animation. Reactivating the button must put
    // it back to 1.
    scene.button->GetTransform().SetLocalScale({0.9f, 0.9f, 1});
    scene.button->GetGameObject().SetActive(false);
    scene.button->GetGameObject().SetActive(true);
    EXPECT_FLOAT_EQ(scene.button->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(scene.button->RectTransform(), &scene.button->GetTransform());
}

// An animated button with the press animation in the middle of the screen.
struct AnimatedButtonScene : NavigationScene
{
    AnimatedButtonScene()
    {
        auto& menu = AddScreen(ScreenNames::MainMenu);
        auto& image = Image("Animated", {0, 0}, {200, 100}, &menu.GetTransform());
        animator = &image.GetGameObject().AddComponent<Engine::Animator>();
        // The trigger's name has to match the one the button fires when pressed; without it the
        // scale checks below would see no movement.
        animator->AddTrigger("Pressed", Engine::Animator::ShrinkAndReturn(0.9f, 0.05f));
        button = &image.GetGameObject().AddComponent<AnimatedButton>();
        button->OnClick.Subscribe([this] { ++clicks; });
        Build();
        Frame();
    }

    float Scale() const { return button->GetTransform().LocalScale().x; }

    Engine::Animator* animator = nullptr;
    AnimatedButton* button = nullptr;
    int clicks = 0;
};

TEST(AnimatedButton, FiresOnPressAfterItsDelayWhileThePressShrinksAndReturns)
{
    AnimatedButtonScene scene;
    // Only the start of the touch is fed. The click must come from the press itself, with the
    // finger still down.
    scene.input.FeedTouch(0, TouchPhase::Began, Centre);
    scene.Frame();
    EXPECT_EQ(scene.button->Animator, scene.animator); // found on its own object
    // Three frames are 0.05 s, when the button is close to its smallest scale of 0.9. The bound of
    // 0.95 is halfway there, and the click is still waiting.
    scene.Frame(3);
    EXPECT_LT(scene.Scale(), 0.95f);
    EXPECT_EQ(scene.clicks, 0);
    // 3 + 6 = 9 frames after the press was handled, which is 0.15 s.
    scene.Frame(6);
    EXPECT_FLOAT_EQ(scene.Scale(), 1.0f);
    EXPECT_EQ(scene.clicks, 1); // 0.15 s after the finger went down, which has not lifted
    // Lifting the finger must not add a second click to the one made by the press.
    scene.input.FeedTouch(0, TouchPhase::Ended, Centre);
    scene.Seconds(1);
    EXPECT_EQ(scene.clicks, 1);
}

TEST(AnimatedButton, OtherButtonsAndANonInteractableButtonDoNothing)
{
    AnimatedButtonScene scene;
    scene.input.FeedMouseButton(Engine::PointerButton::Right, true, Centre);
    scene.input.FeedMouseButton(Engine::PointerButton::Right, false, Centre);
    scene.Seconds(1);
    EXPECT_EQ(scene.clicks, 0);
    EXPECT_FLOAT_EQ(scene.Scale(), 1.0f);
    scene.button->Interactable = false;
    // A left press alone would normally fire, so no release is needed to show that the button
    // ignores it.
    scene.input.FeedMouseButton(Engine::PointerButton::Left, true, Centre);
    scene.Seconds(1);
    EXPECT_EQ(scene.clicks, 0);
}

} // namespace
