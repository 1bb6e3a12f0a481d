// ScreenControllerTests.cpp
// Screen switches, their transitions, the history, blocking, the back key, the fit and the start-up.
#include "engine/core/LogCapture.h"
#include "engine/ui/RectTransform.h"
#include "game/level/Level.h"
#include "tests/game/ui/NavigationScene.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

using Engine::LogLevel;
using NavigationTest::Animated;
using NavigationTest::NavigationScene;
using NavigationTest::TestScreen;
using VantorelLab::PopupNames;
using VantorelLab::ScreenNames;
using VantorelLab::ScreenTransitionAnimationType;
using VantorelLab::ScreenTransitionInfo;

// Both animations last 0.5 s, and the waits in the tests are chosen to match: 0.25 s lands halfway
// through, and a further 0.3 s brings the total to 0.55 s, just past the end. A different duration
// here needs different waits there.
const ScreenTransitionInfo Fade = Animated(ScreenTransitionAnimationType::Fade, 0.5f);
const ScreenTransitionInfo Swipe = Animated(ScreenTransitionAnimationType::Swipe, 0.5f);

// Sideways offset from the anchors, 0 for a screen in its place. The cast is unchecked, so the
// screen's object must carry a RectTransform.
float X(const TestScreen& screen)
{
    return static_cast<Engine::RectTransform&>(screen.GetTransform()).AnchoredPosition().x;
}

// Three screens with the given transitions; the main menu is current after the start-up.
struct ThreeScreens : NavigationScene
{
    // One pair of transitions serves all three screens. The screens are added in the initializer
    // list because the members are references, and they must all exist before Build runs in the
    // body.
    explicit ThreeScreens(ScreenTransitionInfo show = Fade, ScreenTransitionInfo hide = Fade)
        : menu(AddScreen(ScreenNames::MainMenu, show, hide)), game(AddScreen(ScreenNames::Game, show, hide)),
          completed(AddScreen(ScreenNames::LevelCompleted, show, hide))
    {
        Build();
        // The listener captures this, so the fixture has to stay where it was constructed. Each
        // call adds one entry to both vectors, which keeps them matched index by index.
        screenController->OnScreenChanged.Subscribe([this](ScreenNames id) {
            changes.push_back(id);
            currentAtChanges.push_back(screenController->CurrentScreenId());
        });
        Frame();
        Seconds(1); // the start-up's fade-in
        // Whatever the start-up reported is dropped from both lists together, so entry 0 is the
        // first switch the test itself makes.
        changes.clear();
        currentAtChanges.clear();
    }

    // References to the screens that AddScreen returned; they are valid only as long as the scene.
    TestScreen& menu;
    TestScreen& game;
    TestScreen& completed;
    std::vector<ScreenNames> changes;
    /** The current screen when each change was heard. */
    std::vector<std::optional<ScreenNames>> currentAtChanges;
};

TEST(ScreenController, AScreenShownBeforeTheControllerStartsUsesTheGroupOnItsObject)
{
    NavigationScene scene;
    auto& menu = scene.AddScreen(ScreenNames::MainMenu);
    auto& game = scene.AddScreen(ScreenNames::Game);
    scene.Build();
    // Another component's Start may run first and show a screen: nothing is wired yet.
    scene.screenController->Show(ScreenNames::Game, false, true, true);
    // The group is checked for null first. If neither the screen nor its object had one, the
    // comparison below would match two null pointers and pass.
    ASSERT_NE(game.CanvasGroup(), nullptr);
    EXPECT_EQ(game.CanvasGroup(), game.GetGameObject().GetComponent<Engine::CanvasGroup>());
    scene.Seconds(1); // the start-up then shows the home screen as usual
    EXPECT_EQ(scene.screenController->CurrentScreen(), &menu);
    EXPECT_EQ(NavigationScene::Alpha(menu), 1.0f);
}

TEST(ScreenController, StartUpHidesEveryScreenThenShowsTheHomeScreenOnceTheTutorialIsPassed)
{
    NavigationScene scene;
    auto& menu = scene.AddScreen(ScreenNames::MainMenu);
    auto& game = scene.AddScreen(ScreenNames::Game);
    auto& loading = scene.AddScreen(ScreenNames::LevelLoading);
    // Switched off before Build, so that finding it active later proves the start-up turned it on.
    loading.GetGameObject().SetActive(false);
    scene.Build(ScreenNames::MainMenu);
    scene.Frame();
    EXPECT_EQ(scene.screenController->CurrentScreen(), &menu);
    EXPECT_EQ(VantorelLab::GameController::Instance()->CurrentLevel->CurrentProgress(),
              nullptr); // not played
    // Every screen got a group and was activated; only the home screen shows and takes input.
    EXPECT_TRUE(loading.GetGameObject().ActiveSelf());
    for (const TestScreen* screen : {&menu, &game, &loading})
    {
        ASSERT_NE(screen->CanvasGroup(), nullptr);
        // One flag gives both expectations: the menu must have alpha 1 and take input, the other
        // two must have alpha 0 and take none.
        const bool current = screen == &menu;
        EXPECT_EQ(NavigationScene::Alpha(*screen), current ? 1.0f : 0.0f) << ToString(screen->Id());
        EXPECT_EQ(NavigationScene::TakesInput(*screen), current) << ToString(screen->Id());
    }
    // The first show hid nothing, so there is no history: going back is a move forward home.
    scene.screenController->Show(ScreenNames::Game, false, true, true);
    scene.screenController->GoBack();
    EXPECT_EQ(scene.screenController->CurrentScreen(), &menu);
}

TEST(ScreenController, StartUpOnTheTutorialLevelPlaysItOnTheGameScreen)
{
    NavigationScene scene;
    scene.AddScreen(ScreenNames::MainMenu);
    auto& game = scene.AddScreen(ScreenNames::Game);
    // Level number 1 selects the tutorial branch of the start-up, although the home screen passed
    // to Build is the main menu. It is set before Build, so it is in place when the first frame
    // runs.
    scene.savedLevelNumber = 1;
    scene.Build(ScreenNames::MainMenu);
    // Build alone shows nothing. The first screen is chosen during the first frame, so there is no
    // current id yet.
    EXPECT_EQ(scene.screenController->CurrentScreenId(), std::nullopt);
    scene.Frame();
    EXPECT_NE(VantorelLab::GameController::Instance()->CurrentLevel->CurrentProgress(), nullptr); // played
    EXPECT_EQ(scene.screenController->CurrentScreen(), &game);
}

TEST(ScreenController, ShowingTheCurrentScreenDoesNothing)
{
    ThreeScreens scene;
    scene.screenController->Show(ScreenNames::MainMenu, false, true, true);
    // The fixture emptied the list after the start-up, so an empty list here means the repeated
    // request raised no event.
    EXPECT_TRUE(scene.changes.empty());
    EXPECT_FALSE(scene.screenController->IsBusy());
    EXPECT_EQ(NavigationScene::Alpha(scene.menu), 1.0f);
}

TEST(ScreenController, ASwitchRequestedDuringATransitionIsDroppedNotQueued)
{
    ThreeScreens scene;
    scene.screenController->Show(ScreenNames::Game, false, true, true);
    EXPECT_TRUE(scene.screenController->IsBusy());
    // The listeners hear of the switch while the old screen is still current.
    ASSERT_EQ(scene.changes, std::vector<ScreenNames>{ScreenNames::Game});
    EXPECT_EQ(scene.currentAtChanges, std::vector<std::optional<ScreenNames>>{ScreenNames::MainMenu});
    scene.screenController->Show(ScreenNames::LevelCompleted, false, true, true);
    // A quarter of a second is half of the fade, so the controller is still busy, yet the game
    // screen is already the current one: the current screen changes when the switch begins, not
    // when it ends.
    scene.Seconds(0.25);
    EXPECT_TRUE(scene.screenController->IsBusy());
    EXPECT_EQ(scene.screenController->CurrentScreen(), &scene.game);
    scene.Seconds(0.3);
    EXPECT_FALSE(scene.screenController->IsBusy());
    EXPECT_EQ(NavigationScene::Alpha(scene.completed), 0.0f); // it was not shown at the end either
    // The same request as the dropped one, now made while idle. Its success shows that the earlier
    // call failed because of the running transition and not because of the screen. The list then
    // holds two changes; a queued request would have added a third.
    scene.screenController->Show(ScreenNames::LevelCompleted, false, true, true);
    EXPECT_EQ(scene.screenController->CurrentScreenId(), ScreenNames::LevelCompleted);
    EXPECT_EQ(scene.changes, (std::vector<ScreenNames>{ScreenNames::Game, ScreenNames::LevelCompleted}));
}

TEST(ScreenController, SwitchesWithoutAnimationAreNeverBusy)
{
    // Three ways to get a switch without animation: a default transition with both flags on, and a
    // fade or a swipe with both flags off. The flags override the transition's own type.
    const struct
    {
        ScreenTransitionInfo transition;
        bool animateHiding;
        bool animateShowing;
    } cases[] = {{ScreenTransitionInfo{}, true, true}, {Fade, false, false}, {Swipe, false, false}};
    for (const auto& c : cases)
    {
        // A new scene for each case, so the current screen and the history of one case cannot
        // affect the next.
        ThreeScreens scene(c.transition, c.transition);
        scene.screenController->Show(ScreenNames::Game, false, c.animateHiding, c.animateShowing);
        // No frame runs between Show and these checks, so the final alpha, input and position must
        // already be set when Show returns.
        EXPECT_FALSE(scene.screenController->IsBusy());
        EXPECT_EQ(NavigationScene::Alpha(scene.game), 1.0f);
        EXPECT_TRUE(NavigationScene::TakesInput(scene.game));
        EXPECT_EQ(NavigationScene::Alpha(scene.menu), 0.0f);
        EXPECT_FALSE(NavigationScene::TakesInput(scene.menu));
        EXPECT_EQ(X(scene.game), 0.0f); // only a swipe moves a screen sideways
    }
}

TEST(ScreenController, AFadeStopsInputOfTheOldScreenAtOnceAndEndsWithOnlyTheNewOneShown)
{
    ThreeScreens scene;
    scene.screenController->Show(ScreenNames::Game, false, true, true);
    // Input changes hands inside Show, before any frame has run, while the alphas take the full
    // half second. During the fade a tap can therefore reach only the new screen, even though both
    // are visible.
    EXPECT_FALSE(NavigationScene::TakesInput(scene.menu));
    EXPECT_TRUE(NavigationScene::TakesInput(scene.game));
    scene.Seconds(0.25);
    // Halfway through, the old screen has come down from 1 and the new one has risen from 0, so
    // both are near 0.5. The tolerance absorbs the size of the frame steps.
    EXPECT_NEAR(NavigationScene::Alpha(scene.menu), 0.5f, 0.05f);
    EXPECT_NEAR(NavigationScene::Alpha(scene.game), 0.5f, 0.05f);
    scene.Seconds(0.3);
    // Compared exactly: a finished fade has to land on its end values and not merely close to
    // them.
    EXPECT_EQ(NavigationScene::Alpha(scene.menu), 0.0f);
    EXPECT_EQ(NavigationScene::Alpha(scene.game), 1.0f);
}

TEST(ScreenController, SwipesMoveForwardFromTheRightAndBackFromTheLeft)
{
    // A swipe travels one full canvas width, so a screen at plus or minus this offset lies just
    // outside the view.
    const float w = 1080;
    // Forward, the new screen starts at 1080 and the old one ends at -1080, so both move left.
    // Back mirrors the signs, so both move right.
    const struct
    {
        bool back;
        float newStart;
        float oldEnd;
    } cases[] = {{false, w, -w}, {true, -w, w}};
    for (const auto& c : cases)
    {
        ThreeScreens scene(Swipe, Swipe);
        scene.screenController->Show(ScreenNames::Game, c.back, true, true);
        // Read before any frame has run: Show itself must put the new screen at its starting
        // offset, otherwise it would appear in its final place for a moment.
        EXPECT_EQ(X(scene.game), c.newStart) << c.back;
        EXPECT_EQ(X(scene.menu), 0.0f) << c.back;
        scene.Seconds(0.25);
        // Halfway through a forward swipe the new screen is near 540 and the old one near -540, so
        // the two stay side by side. The margin of 20 units covers the frame steps.
        EXPECT_NEAR(X(scene.game), c.newStart / 2, 20) << c.back;
        EXPECT_NEAR(X(scene.menu), c.oldEnd / 2, 20) << c.back;
        scene.Seconds(0.3);
        EXPECT_EQ(X(scene.game), 0.0f) << c.back;
        EXPECT_EQ(X(scene.menu), c.oldEnd) << c.back; // it stays out there
        EXPECT_EQ(NavigationScene::Alpha(scene.menu), 0.0f) << c.back;
        EXPECT_FALSE(scene.screenController->IsBusy());
    }
}

TEST(ScreenController, GoBackAlternatesBetweenTheLastTwoScreensAsBackwardMoves)
{
    ThreeScreens scene(Swipe, Swipe);
    scene.screenController->Show(ScreenNames::Game, false, true, true);
    // The wait must outlast the 0.5 s swipe, because a switch requested while the controller is
    // busy is dropped.
    scene.Seconds(0.6);
    scene.screenController->GoBack();
    EXPECT_EQ(scene.screenController->CurrentScreen(), &scene.menu);
    EXPECT_EQ(X(scene.menu), -1080.0f); // backward: enters from the left
    scene.Seconds(0.6);
    // The move back to the menu left the game screen, which makes that the one to return to. A
    // second call therefore goes to the game screen again instead of further into the past.
    scene.screenController->GoBack();
    EXPECT_EQ(scene.screenController->CurrentScreen(), &scene.game);
    EXPECT_EQ(X(scene.game), -1080.0f);
}

TEST(ScreenController, GoBackWithoutHistoryShowsTheHomeScreenAsAForwardMove)
{
    NavigationScene scene;
    scene.AddScreen(ScreenNames::MainMenu, Swipe, Swipe);
    auto& game = scene.AddScreen(ScreenNames::Game, Swipe, Swipe);
    scene.savedLevelNumber = 1;
    scene.Build(ScreenNames::MainMenu); // the start-up shows the game screen first: nothing to go back to
    scene.Frame();
    // Lets the start-up's own swipe finish, so that GoBack meets an idle controller and the game
    // screen rests at 0.
    scene.Seconds(0.6);
    ASSERT_EQ(scene.screenController->CurrentScreen(), &game);
    scene.screenController->GoBack();
    EXPECT_EQ(scene.screenController->CurrentScreenId(), ScreenNames::MainMenu);
    // The old screen has not moved yet, so this offset says nothing about the direction; only its
    // resting place after the swipe does.
    EXPECT_EQ(X(game), 0.0f);
    scene.Seconds(0.6);
    EXPECT_EQ(X(game), -1080.0f); // forward: the old screen leaves to the left
}

TEST(ScreenController, AScreenShownAgainBeforeItsLongerHideEndsStaysShown)
{
    NavigationScene scene;
    // The menu appears in 0.5 s but takes 2 s to disappear. The difference leaves a period in
    // which the game screen is fully shown and the menu is still fading out.
    auto& menu =
        scene.AddScreen(ScreenNames::MainMenu, Fade, Animated(ScreenTransitionAnimationType::Fade, 2));
    scene.AddScreen(ScreenNames::Game, Fade, Fade);
    scene.Build(ScreenNames::MainMenu);
    scene.Frame();
    scene.Seconds(0.6);
    scene.screenController->Show(ScreenNames::Game, false, true, true);
    scene.Seconds(0.6); // the game screen's fade-in is over, the menu's fade-out is not
    // The controller is idle although the menu still has 1.4 s of its 2 s fade-out left. Here the
    // busy time ends with the new screen's fade-in, so a long hide can overlap the next switch.
    ASSERT_FALSE(scene.screenController->IsBusy());
    scene.screenController->Show(ScreenNames::MainMenu, true, true, true);
    // Longer than the 1.4 s left of the old fade-out. If that hide kept running beside the new
    // show, it would end in this time and leave the menu invisible or without input.
    scene.Seconds(2.5);
    EXPECT_EQ(NavigationScene::Alpha(menu), 1.0f);
    EXPECT_TRUE(NavigationScene::TakesInput(menu));
}

TEST(ScreenController, ATransitionCutShortStillReleasesTheController)
{
    ThreeScreens scene;
    // Only the menu's fade-out holds the controller busy; it is cut short by an immediate hide.
    scene.screenController->Show(ScreenNames::Game, false, true, false);
    ASSERT_TRUE(scene.screenController->IsBusy());
    scene.menu.Hide(false, true);
    scene.Seconds(1);
    EXPECT_FALSE(scene.screenController->IsBusy());
    // Reading as idle is not enough; the controller must also accept the next switch.
    scene.screenController->Show(ScreenNames::LevelCompleted, false, true, true);
    EXPECT_EQ(scene.screenController->CurrentScreenId(), ScreenNames::LevelCompleted);
}

TEST(ScreenController, AnUnknownScreenLogsTwoErrorsAndChangesNothing)
{
    ThreeScreens scene;
    // Capturing starts after the scene is built, so messages from the start-up cannot get into the
    // exact list compared below.
    const Engine::LogCapture log;
    // LevelLoading is a named id for which this fixture adds no screen, while 7 has no name and
    // appears in the messages as a bare number. Each call logs two errors, so the four entries
    // also fix their order.
    scene.screenController->Show(ScreenNames::LevelLoading, false, true, true);
    scene.screenController->Show(static_cast<ScreenNames>(7), false, true, true);
    const std::vector<Engine::LogEntry> expected = {
        {LogLevel::Error, "[ScreenTransitionController] No Screen exists with the id LevelLoading"},
        {LogLevel::Error, "[ScreenController] Could not find screen with the given screenId: LevelLoading"},
        {LogLevel::Error, "[ScreenTransitionController] No Screen exists with the id 7"},
        {LogLevel::Error, "[ScreenController] Could not find screen with the given screenId: 7"}};
    const auto entries = log.Entries();
    // An assertion, since the loop indexes the captured entries by the expected count and must not
    // run past a shorter list.
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(entries[i].Level, expected[i].Level);
        EXPECT_EQ(entries[i].Message, expected[i].Message);
    }
    EXPECT_EQ(scene.screenController->CurrentScreen(), &scene.menu);
    EXPECT_TRUE(scene.changes.empty());
}

TEST(ScreenController, ABlockedScreenKeepsItsLookUntilTheNextSwitchUnblocksTheNewOne)
{
    ThreeScreens scene;
    scene.screenController->BlockCurrentScreen();
    // Blocking turns off raycasts only; the alpha stays at 1, so the player sees no difference.
    EXPECT_FALSE(scene.menu.CanvasGroup()->BlocksRaycasts());
    EXPECT_EQ(NavigationScene::Alpha(scene.menu), 1.0f);
    // The game screen is blocked before it is shown, so the input check at the end proves that
    // Show lifts an existing block.
    scene.screenController->SetBlockOnScreen(&scene.game, true);
    scene.screenController->SetBlockOnScreen(nullptr, true); // nothing to block
    scene.screenController->Show(ScreenNames::Game, false, true, true);
    EXPECT_TRUE(NavigationScene::TakesInput(scene.game));
}

TEST(ScreenController, TheBackKeyReachesTheCurrentScreenOnlyWhenNoPopupOrTransitionHoldsIt)
{
    ThreeScreens scene;
    scene.PressBack();
    EXPECT_EQ(scene.menu.BackPresses, 1);
    scene.Frame();
    EXPECT_EQ(scene.menu.BackPresses, 1); // a key held down counts once

    scene.screenController->Show(ScreenNames::Game, false, true, true);
    scene.PressBack(); // during the transition
    scene.Seconds(1);
    // The sum is still 1: the press made during the transition reached neither screen, and it was
    // not saved for delivery after the transition ended.
    EXPECT_EQ(scene.menu.BackPresses + scene.game.BackPresses, 1);
    scene.PressBack();
    EXPECT_EQ(scene.game.BackPresses, 1);
}

// One back-key press reaches one handler, whichever controller checks the key first in the frame.
TEST(ScreenController, OnePressOfTheBackKeyReachesOneHandlerOnly)
{
    // Both orders are needed because the first controller to handle a press can change what the
    // second one sees in the same frame.
    for (const bool screensFirst : {true, false})
    {
        NavigationScene scene;
        auto& menu = scene.AddScreen(ScreenNames::MainMenu);
        auto& exit = scene.AddPopup(PopupNames::ExitGame);
        // Only the exit popup is made closable by the key. The message popup keeps its default,
        // which the last part of the test relies on.
        exit.CanBeHiddenByBackButton = true;
        auto& message = scene.AddPopup(PopupNames::Message);
        scene.Build(ScreenNames::MainMenu, screensFirst);
        // The menu answers the back key with the exit popup, as the game's main menu does.
        menu.OnBack = [&] { scene.popupController->Show(PopupNames::ExitGame); };
        scene.Frame();

        // With the screens first, the menu opens the exit popup and the popup controller then
        // checks the key in the same frame. It must not close the popup that this very press
        // opened.
        scene.PressBack();
        EXPECT_EQ(menu.BackPresses, 1) << screensFirst;
        EXPECT_EQ(scene.popupController->CurrentPopup(), &exit) << "opened and left open; " << screensFirst;

        // With the popups first, the exit popup closes and the screen controller then finds no
        // popup in the way. It must still not pass the used press on to the menu, which would open
        // the popup again.
        scene.PressBack();
        EXPECT_FALSE(scene.popupController->IsShowingPopups()) << screensFirst;
        EXPECT_EQ(menu.BackPresses, 1) << "the popup took the press; " << screensFirst;

        scene.Seconds(1);
        scene.popupController->Show(PopupNames::Message);
        scene.PressBack();
        EXPECT_EQ(scene.popupController->CurrentPopup(), &message)
            << "it cannot be closed by the key; " << screensFirst;
        EXPECT_EQ(menu.BackPresses, 1) << screensFirst;
    }
}

TEST(ScreenController, TheFitFollowsTheSafeAreaAndLeavesTheBannerStripFree)
{
    const float W = 1080;
    const float H = 1920;
    // The anchors are canvas positions divided by the canvas size. The safe area alone gives a
    // bottom of 60 / 1920, about 0.031, and a top of 1800 / 1920 = 0.9375. The banner strip of 200
    // units is added to the bottom only: 60 + 200 = 260, about 0.135, with the top unchanged.
    const struct
    {
        bool hasBanner;
        bool adjustForBanner;
        bool adjustSafeArea;
        Engine::Vector2 anchorMin;
        Engine::Vector2 anchorMax;
    } cases[] = {
        {false, false, false, {0, 0}, {1, 1}},
        {true, false, false, {0, 0}, {1, 1}}, // a banner alone keeps the full height
        {false, true, false, {0, 0}, {1, 1}},
        {true, true, false, {0, 200 / H}, {1, 1}},
        {false, false, true, {40 / W, 60 / H}, {(40 + 1000) / W, (60 + 1740) / H}},
        {true, true, true, {40 / W, 260 / H}, {(40 + 1000) / W, (60 + 1740) / H}},
    };
    for (const auto& c : cases)
    {
        NavigationScene scene;
        // The inset area is set in every case, so the rows without the safe-area flag prove that
        // it is ignored then.
        scene.input.SetSafeArea(Engine::Rect{40, 60, 1000, 1740});
        auto& screen = scene.AddScreen(ScreenNames::MainMenu);
        screen.HasBannerOnIt = c.hasBanner;
        screen.AdjustContentForBanner = c.adjustForBanner;
        screen.AdjustSafeArea = c.adjustSafeArea;
        scene.Build();
        scene.Frame();
        const auto& rect = static_cast<const Engine::RectTransform&>(screen.GetTransform());
        const std::string label =
            fmt::format("banner {} fit {} safe {}", c.hasBanner, c.adjustForBanner, c.adjustSafeArea);
        EXPECT_FLOAT_EQ(rect.AnchorMin().x, c.anchorMin.x) << label;
        EXPECT_FLOAT_EQ(rect.AnchorMin().y, c.anchorMin.y) << label;
        EXPECT_FLOAT_EQ(rect.AnchorMax().x, c.anchorMax.x) << label;
        EXPECT_FLOAT_EQ(rect.AnchorMax().y, c.anchorMax.y) << label;
    }
}

TEST(ScreenController, AResizedDisplayRefitsTheScreensToItsSafeArea)
{
    NavigationScene scene;
    scene.input.SetSafeArea(Engine::Rect{0, 0, 1080, 1800});
    auto& screen = scene.AddScreen(ScreenNames::MainMenu);
    screen.AdjustSafeArea = true;
    scene.Build();
    scene.Frame();
    const auto& rect = static_cast<const Engine::RectTransform&>(screen.GetTransform());
    // 1800 / 1920 = 0.9375, an inset of 120 units at the top.
    EXPECT_FLOAT_EQ(rect.AnchorMax().y, 1800.0f / 1920);

    // A taller window with the same inset at the top.
    scene.input.SetScreenSize({1080, 2400});
    scene.input.SetSafeArea(Engine::Rect{0, 0, 1080, 2280});
    // One frame is enough: the controller notices the new size by itself, with no rebuild and no
    // switch of screens.
    scene.Frame();
    // The inset is again 120 units, but of a greater height: 2280 / 2400 = 0.95. A refit that
    // still divided by the old height of 1920 would give more than 1.
    EXPECT_FLOAT_EQ(rect.AnchorMax().y, 2280.0f / 2400);
}

} // namespace
