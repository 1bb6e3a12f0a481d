// GameScreenTests.cpp
// The game screen on its own and through the coordinator: title, panel, back key, shuffle,
// the idle bounce, the coin balance, the tutorial layer, and a saved frame mid-level.
#include "tests/game/views/ViewsGame.h"

#include "engine/core/Clock.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Resources.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "game/rules/TutorialStage.h"
#include "game/scene/GameScreenScene.h"
#include "game/services/vantorel/VantorelManager.h"
#include "game/ui/UIButton.h"
#include "game/views/BoardLetterItem.h"
#include "game/views/KeyboardLetterItem.h"
#include "game/views/WordBoard.h"
#include "game/views/ZoomablePhoto.h"
#include "tests/support/HeadlessShell.h"
#include "tests/support/SavedFrame.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace GameScreenTest
{
namespace
{

using namespace ViewsTest;
using VantorelLab::GameScreen;

using VantorelLab::TutorialStage;
using VantorelLab::UIButton;

// In canvas units relative to the button's anchor, not in window pixels. The cast is unchecked and
// relies on a button's transform being a RectTransform, as for everything laid out on a canvas.
float AnchoredX(const UIButton& button)
{
    return static_cast<const Engine::RectTransform&>(button.GetTransform()).AnchoredPosition().x;
}

float AnchoredY(const UIButton& button)
{
    return static_cast<const Engine::RectTransform&>(button.GetTransform()).AnchoredPosition().y;
}

// Reads the button's own flag and ignores its parents, so a button can count as shown while the
// panel around it is switched off, as it is during the first tutorial stage.
bool Shown(const UIButton& button)
{
    return button.GetGameObject().ActiveSelf();
}

/**
 * The game screen alone in a small scene, built as the game builds it, on a headless window over
 * the game's assets; its game controller comes later, an order the game's scene never makes.
 */
class LoneGameScreen final
{
public:
    // Neither a game controller nor a coordinator is made and no frame is run, so the test decides
    // when the screen is switched on and what exists by then.
    LoneGameScreen()
    {
        Engine::EngineSettings settings = EngineTests::HeadlessSettings(_data.Path(), 540, 960);
        settings.AssetsDir = WORDFRAME_GAME_ASSETS;
        _shell = Engine::SdlShell::Create(settings);
        Engine::GameObject& screens = AddCanvas("ScreensCanvas", 0);
        Engine::GameObject& zoom = AddCanvas("ZoomCanvas", 1);
        Screen = &VantorelLab::BuildGameScreen(
                      Engine::CreateUIObject(App().GetScene(), "GameScreen", &screens.GetTransform(),
                                             Engine::RectPlacement::Stretched()),
                      *screens.GetComponent<Engine::Canvas>(), *screens.GetComponent<Engine::CanvasScaler>(),
                      zoom.GetTransform(), VantorelLab::Theme::Game())
                      .Screen;
    }
    // App() goes through the shell, so quitting comes before the reset. The manager and the
    // resources root belong to the process rather than to this object, and are put back last so
    // that the next test starts afresh.
    ~LoneGameScreen()
    {
        App().Quit();
        _shell.reset();
        VantorelManager::Shutdown();
        Engine::Resources::SetRoot("");
    }
    LoneGameScreen(const LoneGameScreen&) = delete;
    LoneGameScreen& operator=(const LoneGameScreen&) = delete;

    Engine::Application& App() { return _shell->GetApplication(); }
    void Frame() { App().RunFrames(1); }
    void AddGameController()
    {
        Engine::GameObject& object = App().GetScene().CreateObject("Game");
        // Inactive while the settings are assigned, in the same order as the fixture's Build, so
        // the controller is activated with them in place.
        object.SetActive(false);
        Game = &object.AddComponent<VantorelLab::GameController>();
        Game->GameSettings = ViewsTest::ViewsSettings(false);
        object.SetActive(true);
    }

    GameScreen* Screen = nullptr;
    // Null until AddGameController has run.
    VantorelLab::GameController* Game = nullptr;

private:
    Engine::GameObject& AddCanvas(const std::string& name, int sortOrder)
    {
        Engine::GameObject& root =
            App().GetScene().CreateObject(name, std::make_unique<Engine::RectTransform>(), nullptr);
        root.AddComponent<Engine::Canvas>().SetSortOrder(sortOrder);
        root.AddComponent<Engine::CanvasScaler>().SetReferenceResolution({1080, 1920});
        return root;
    }

    // Declared before the shell, so it is destroyed after it: the data folder outlives whatever
    // the shell still does with it.
    EngineTests::TempFolder _data;
    std::unique_ptr<Engine::SdlShell> _shell;
};

// The first activation finds no game controller and must neither fail nor count the set-up as
// done. Only a later activation, with the controller present, can write the prices checked at the
// end.
TEST(GameScreen, AnActivationWithoutTheGameControllerLeavesTheSetUpToTheNextOne)
{
    LoneGameScreen game;
    Engine::GameObject& screen = game.Screen->GetGameObject();
    screen.SetActive(true); // no game controller yet
    game.Frame();
    game.AddGameController();
    // Switching on a screen that is already active changes nothing, so it goes off first to get a
    // second activation.
    screen.SetActive(false);
    screen.SetActive(true);
    const VantorelLab::GameSettings& settings = game.Game->GameSettings;
    // The expected prices come from the same settings object the controller holds, so the check
    // survives a change of the numbers in ViewsSettings.
    EXPECT_EQ(game.Screen->RemoveLetterHintPriceText->GetText(),
              std::to_string(settings.GetHintPrice(VantorelLab::HintType::RemoveLetter)));
    EXPECT_EQ(game.Screen->RevealWordHintPriceText->GetText(),
              std::to_string(settings.GetHintPrice(VantorelLab::HintType::RevealWord)));
}

TEST(GameScreen, TitleNamesTheLevelOrTodaysDate)
{
    for (const bool daily : {false, true})
    {
        TestGame game(ViewsOptions());
        game.Play(ViewsTest::Fourteen, daily); // level 7
        // The daily title is expected to follow the clock's current day, read here, and not the
        // level's own number.
        const std::string expected = daily ? Engine::Culture::MonthDay(Engine::Clock::Today()) : "Level 7";
        EXPECT_EQ(game.GameScreen->TitleText->GetText(), expected) << daily;
        EXPECT_EQ(game.GameScreen->TitleTextLocalize->Term(), daily ? "" : "common/level-format");
        EXPECT_EQ(game.Screens->CurrentScreenId(), ScreenNames::Game);
    }
}

// Checks both which buttons are on and where they stand, since the row is centred anew for the
// number of buttons shown. The second half plays an ordinary level on the same screen to see the
// hidden ones return.
TEST(GameScreen, TheTutorialLevelOffersTheShuffleAndTheRevealLetterHintOnly)
{
    TestGame game(ViewsOptions(true));
    ASSERT_TRUE(game.Game->CurrentLevel->IsTutorial());
    const GameScreen& screen = *game.GameScreen;
    EXPECT_TRUE(Shown(*screen.ShuffleButton));
    EXPECT_TRUE(Shown(*screen.RevealRandomLetterHintButton));
    EXPECT_FALSE(Shown(*screen.RemoveLetterHintButton));
    EXPECT_FALSE(Shown(*screen.RevealWordHintButton));
    // The two shown stand side by side in the middle of the row.
    EXPECT_FLOAT_EQ(AnchoredX(*screen.ShuffleButton), -screen.HintButtonStep / 2);
    EXPECT_FLOAT_EQ(AnchoredX(*screen.RevealRandomLetterHintButton), screen.HintButtonStep / 2);
    // The prices were written when the screen was first enabled.
    EXPECT_EQ(screen.RemoveLetterHintPriceText->GetText(), "20");
    EXPECT_EQ(screen.RevealRandomLetterHintPriceText->GetText(), "30");
    // This hint is hidden in the tutorial level, yet its price is already written.
    EXPECT_EQ(screen.RevealWordHintPriceText->GetText(), "50");

    // Leaving for the main menu first makes the next level a fresh show of the game screen.
    game.Screens->Show(ScreenNames::MainMenu, true, false, false);
    game.Play(ViewsTest::Animals);
    EXPECT_TRUE(Shown(*screen.RemoveLetterHintButton));
    EXPECT_TRUE(Shown(*screen.RevealWordHintButton));
    // Four buttons centred on zero stand at -1.5, -0.5, 0.5 and 1.5 steps, so the first and the
    // last are enough to fix the row; with two it was -0.5 and 0.5.
    EXPECT_FLOAT_EQ(AnchoredX(*screen.ShuffleButton), -1.5f * screen.HintButtonStep);
    EXPECT_FLOAT_EQ(AnchoredX(*screen.RevealWordHintButton), 1.5f * screen.HintButtonStep);
}

TEST(GameScreen, AHintThatCannotBeUsedIsShownButNotInteractable)
{
    TestGame game(ViewsOptions());
    game.Play(ViewsTest::Sweets); // the selected word "A" has no decoy key to remove
    const GameScreen& screen = *game.GameScreen;
    // Outside the tutorial a hint with nothing to act on keeps its place in the row and only stops
    // taking taps.
    EXPECT_TRUE(Shown(*screen.RemoveLetterHintButton));
    EXPECT_FALSE(screen.RemoveLetterHintButton->Interactable());
    EXPECT_TRUE(screen.RevealWordHintButton->Interactable());
    EXPECT_TRUE(screen.RevealRandomLetterHintButton->Interactable());

    // Selecting ICE-CREAM, which has decoys, makes it usable: the coordinator redraws the hints.
    game.Tap(*game.GameScreen->WordBoard->GetLetter(1, 0)->RectTransform);
    // The tap went in as a real touch on the board, so this covers the way from input through the
    // rules back to the hint buttons, with no direct call to redraw them.
    EXPECT_TRUE(screen.RemoveLetterHintButton->Interactable());
}

// Each case puts one thing in the way, or nothing, and presses the key once. Leaving is judged by
// the current screen and by the sound, so a press that is swallowed must also stay silent.
TEST(GameScreen, TheBackKeyLeavesForTheMainMenuOnlyWhenNothingHoldsThePlayer)
{
    struct Case
    {
        const char* Name;
        bool Tutorial;
        std::function<void(TestGame&)> Arrange;
        bool Leaves;
    };
    // The last two cases run the same tutorial level and differ only in the stage, which shows
    // that it is the running stage, not the level, that holds the player.
    const Case cases[] = {
        {"playing", false, [](TestGame&) {}, true},
        {"zoomed", false, [](TestGame& g) { g.GameScreen->OnToggleZoom(); }, false},
        {"popup", false, [](TestGame& g) { g.Popups->Show(PopupNames::WatchAd); }, false},
        {"tutorial stage", true, [](TestGame&) {}, false},
        {"tutorial completed", true, [](TestGame& g) { g.Tutorial->Stage = TutorialStage::Completed; }, true},
    };
    for (const Case& c : cases)
    {
        TestGame game(ViewsOptions(c.Tutorial));
        // In the tutorial cases the screen controller's start has already opened the level.
        if (!c.Tutorial)
            game.Play(ViewsTest::Animals);
        c.Arrange(game);
        // Gives the zoom or the popup time to settle; the sounds made on the way are then thrown
        // away so that only those of the key press are counted.
        game.Seconds(1);
        game.TakeSounds();
        game.PressBack();
        game.Seconds(1);
        const std::vector<std::string> sounds = game.TakeSounds();
        EXPECT_EQ(game.Screens->CurrentScreenId(), c.Leaves ? ScreenNames::MainMenu : ScreenNames::Game)
            << c.Name;
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Back"), c.Leaves ? 1 : 0) << c.Name;
    }
}

TEST(GameScreen, ShufflingClosesTheShowingPopupFirst)
{
    TestGame game(ViewsOptions());
    game.Play(ViewsTest::Animals);
    game.Popups->Show(PopupNames::HintsShowcase);
    game.Seconds(1);
    ASSERT_TRUE(game.Showcase->IsShowing());
    const Word& selected = *game.Game->CurrentLevel->GetSelectedWord();
    std::vector<int32_t> slots;
    // Index is read in the order the word stores its keys, so a shuffle shows up as a different
    // sequence, for instance 0, 1, 2 becoming 2, 0, 1.
    for (const KeyboardLetter& key : selected.KeyboardLetters)
        slots.push_back(key.Index);
    game.TakeSounds();

    game.GameScreen->OnShuffleLetters();
    // One second has to cover both the closing of the popup and the shuffle after it.
    game.Seconds(1);
    EXPECT_FALSE(game.Popups->IsShowingPopups());
    EXPECT_FALSE(game.Showcase->IsShowing());
    std::vector<int32_t> shuffled;
    for (const KeyboardLetter& key : selected.KeyboardLetters)
        shuffled.push_back(key.Index);
    // The keys must really change places: a shuffle that happened to give back the old order would
    // fail here.
    EXPECT_NE(shuffled, slots);
    const std::vector<std::string> sounds = game.TakeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Shuffle"), 1);
}

TEST(GameScreen, HintButtonsBounceAfterIdlingOnTheGameScreenWithoutAPopup)
{
    struct Case
    {
        const char* Name;
        std::function<void(TestGame&)> AtNineSeconds;
        bool Bounces;
    };
    // Each action happens at 9 s. Left idle, the check at 15 s comes 12.9 s after the show; after
    // a shuffle at 9 s it comes only 6 s after the last activity, too soon for a bounce. The key
    // tap case calls the timer's update directly and touches no key.
    const Case cases[] = {
        {"idle", [](TestGame&) {}, true},
        {"zoom is no activity", [](TestGame& g) { g.GameScreen->OnToggleZoom(); }, true},
        {"a shuffle is activity", [](TestGame& g) { g.GameScreen->OnShuffleLetters(); }, false},
        {"a key tap is activity", [](TestGame& g) { g.UI->UpdateInactivityTimer(); }, false},
        {"popup", [](TestGame& g) { g.Popups->Show(PopupNames::WatchAd); }, false},
        {"another screen", [](TestGame& g) { g.Screens->Show(ScreenNames::MainMenu, true, false, false); },
         false},
    };
    for (const Case& c : cases)
    {
        TestGame game(ViewsOptions());
        game.Play(ViewsTest::Animals); // shown 2.1 s into the run; checks come every 5 s
        game.Seconds(9 - 2.1);
        c.AtNineSeconds(game);
        // Both start at the resting height, so if nothing moves they stay 0 and neither limit
        // below is passed.
        float highest = 0;
        float lowest = 0;
        for (int frame = 0; frame < 7 * 60; ++frame) // to 16 s, past the check at 15 s
        {
            game.Frame();
            // Sampled on every frame because the buttons are back at rest by the end. One button
            // is followed for its highest point and another for its lowest, as the bounce sends
            // them opposite ways.
            highest = std::max(highest, AnchoredY(*game.GameScreen->ShuffleButton));
            lowest = std::min(lowest, AnchoredY(*game.GameScreen->RevealWordHintButton));
        }
        // 10 is half of the full swing of 20, far enough from rest to tell a bounce from none.
        EXPECT_EQ(highest > 10, c.Bounces) << c.Name << " " << highest;
        EXPECT_EQ(lowest < -10, c.Bounces) << c.Name << " " << lowest;
        // Holds in the still cases too; the extra hundredth leaves room for float rounding.
        EXPECT_LE(highest, 20.01f) << c.Name;
        EXPECT_EQ(AnchoredY(*game.GameScreen->ShuffleButton), 0) << c.Name; // back at rest
    }
}

// The balance on screen is a copy that UpdateCoins refreshes only while the game screen is the
// current one; a change made elsewhere is picked up from the save on the next show.
TEST(GameScreen, CoinsChangedOnAnotherScreenShowOnTheNextShow)
{
    TestGame game(ViewsOptions());
    game.Play(ViewsTest::Animals);
    const Engine::Text& coins = *game.GameScreen->CoinsText;
    EXPECT_EQ(coins.GetText(), "100");
    game.Game->GameSave.Coins = 120;
    game.UI->UpdateCoins();
    EXPECT_EQ(coins.GetText(), "120");

    game.Screens->Show(ScreenNames::LevelCompleted, false, false, false);
    game.Game->GameSave.Coins = 170;
    game.UI->UpdateCoins();
    // The save already says 170, but the hidden screen keeps its old text.
    EXPECT_EQ(coins.GetText(), "120");
    game.Screens->Show(ScreenNames::Game, false, false, false);
    EXPECT_EQ(coins.GetText(), "170");
}

// Unlike the helpers above, this cast is checked: a finger without a RectTransform throws
// std::bad_cast.
Engine::Rect FingerRect(const GameScreen& screen)
{
    return dynamic_cast<const Engine::RectTransform&>(screen.TutorialFinger->GetTransform()).WorldRect();
}

// Follows one tutorial stage through time: nothing at 0.88 s, the finger by 1.08 s, the overlay
// full at 1.45 s, and then the fade out once the stage is completed.
TEST(GameScreen, TheTutorialDarkensAroundTheKeyboardAndPointsAtTheKey)
{
    TestGame game(ViewsOptions(true));
    ASSERT_EQ(game.Tutorial->Stage, TutorialStage::TapOnKeyboard);
    const GameScreen& screen = *game.GameScreen;
    const Engine::CanvasGroup& overlay = *screen.TutorialOverlay;
    ASSERT_TRUE(overlay.GetGameObject().ActiveSelf());
    EXPECT_EQ(screen.HintsPanelCanvasGroup->GetGameObject().ActiveSelf(), false);
    EXPECT_EQ(screen.TutorialTip->Term(), "tutorial/tap-keyboard");
    // The overlay, then the keyboard, then the finger: the last children of the screen.
    const Engine::Transform& root = screen.GetTransform();
    // Later children draw over earlier ones, so the overlay darkens everything before it while the
    // keyboard and the finger stay bright on top.
    const size_t last = root.ChildCount() - 1;
    EXPECT_EQ(root.GetChild(last), &screen.TutorialFinger->GetTransform());
    // It is the keyboard's parent that sits among the screen's children, so the keyboard is moved
    // together with its container.
    EXPECT_EQ(root.GetChild(last - 1), screen.DedicatedKeyboard->GetTransform().Parent());
    EXPECT_EQ(root.GetChild(last - 2), &overlay.GetTransform());

    game.Seconds(0.88);
    EXPECT_EQ(overlay.Alpha(), 0);
    EXPECT_FALSE(screen.TutorialFinger->ActiveSelf());
    game.Seconds(0.2); // the finger comes 1 s after the stage began, on the key to tap
    ASSERT_TRUE(screen.TutorialFinger->ActiveSelf());
    const Word& first = game.WordAt(0);
    const auto tutorialKey =
        std::find_if(first.KeyboardLetters.begin(), first.KeyboardLetters.end(),
                     [](const KeyboardLetter& key) { return key.HighlightedByTutorial; });
    // Stops the test before the end iterator is dereferenced below.
    ASSERT_NE(tutorialKey, first.KeyboardLetters.end());
    // Beside the key, on its left, level with it.
    const Engine::Rect key = KeyOf(game, *tutorialKey).RectTransform->WorldRect();
    const Engine::Rect finger = FingerRect(screen);
    EXPECT_NEAR(finger.Center().y, key.Center().y, 0.5f);
    EXPECT_LT(finger.xMax(), key.xMin());
    // With the line above, this keeps the finger's right edge within 10 units of the key without
    // touching it.
    EXPECT_GT(finger.xMax(), key.xMin() - 10);
    game.Seconds(0.37); // 1.45 s
    EXPECT_NEAR(overlay.Alpha(), 1, 0.02f);

    const auto frame = EngineTests::SaveAndDecode(game.Shell(), TestGame::FramePath("tutorial.png"));
    // The areas below are given in pixels of a 960 high frame, with y counted upwards, so they
    // mean nothing at another size.
    ASSERT_EQ(frame.Height, 960);
    // Dark over the photo (its white cow included), bright keys below.
    const auto bright = [](EngineTests::Rgba p) { return p[0] + p[1] + p[2] > 300; };
    // Fewer than 50 of the 34,200 pixels in this area may be bright, whereas in the keyboard area
    // at least a quarter, over 7,700 of 30,800, must be.
    EXPECT_LT(frame.Count({80, 590, 380, 90}, bright), 50);
    EXPECT_GT(frame.Count({160, 50, 220, 140}, bright), 220 * 140 / 4);

    game.Tutorial->Stage = TutorialStage::Completed;
    // Setting the stage alone does not tell the views; this call makes them catch up and starts
    // the fade out.
    game.UI->UpdateTutorial();
    game.Seconds(0.25);
    EXPECT_GT(overlay.Alpha(), 0.2f);
    EXPECT_LT(overlay.Alpha(), 0.8f);
    game.Seconds(0.3);
    // The overlay's object is switched off at the end, not merely left transparent.
    EXPECT_FALSE(overlay.GetGameObject().ActiveSelf());
    EXPECT_TRUE(screen.HintsPanelCanvasGroup->GetGameObject().ActiveSelf());
}

// Three targets are chosen so that a different side is the first free one for each. Besides the
// side, the test checks the hand's rotation and that the finger lies over no visible key or box,
// the target included.
TEST(GameScreen, TheTutorialsFingerPointsFromTheFirstSideThatHidesNoKeyOrBox)
{
    TestGame game(ViewsOptions(true)); // COW: keys C O over W N A, the board's rows of 3, 5 and 5
    game.Seconds(1.5);
    GameScreen& screen = *game.GameScreen;
    const auto& keys = screen.DedicatedKeyboard->KeyboardLetterItems;
    const auto& boxes = screen.WordBoard->BoardLetterItems();
    // Generic, so that one lambda serves both keys and board boxes.
    const auto rectOf = [](const auto* item) { return item->RectTransform->WorldRect(); };
    enum class Side
    {
        Left,
        Right,
        Above
    };
    struct Case
    {
        const char* Name;
        std::function<void()> Point;
        Engine::Rect Target;
        Side Expected;
        int QuarterTurns;
    };
    const auto box = [&](int word, int letter) { return screen.WordBoard->GetShownLetter(word, letter); };
    // The target rectangles are measured once, while this table is built, so the layout has to be
    // settled by then. The hand's quarter turns follow the side: one from the left, two from
    // above, three from the right.
    const Case cases[] = {
        {"the first key, free on its left", [&] { screen.PointTutorialTo(keys[0]->KeyboardLetter); },
         rectOf(keys[0]), Side::Left, 1},
        {"the top row's last key, C on its left", [&] { screen.PointTutorialTo(keys[1]->KeyboardLetter); },
         rectOf(keys[1]), Side::Right, 3},
        {"the first word's middle box, boxes beside and under it", [&] { screen.PointTutorialTo(0, 1); },
         rectOf(box(0, 1)), Side::Above, 2},
    };
    for (const Case& c : cases)
    {
        // Hidden before each case, so that finding it active proves this call showed it and not
        // the previous one.
        screen.TutorialFinger->SetActive(false);
        c.Point();
        ASSERT_TRUE(screen.TutorialFinger->ActiveSelf()) << c.Name;
        const Engine::Rect finger = FingerRect(screen);
        EXPECT_EQ(screen.TutorialHand->QuarterTurns(), c.QuarterTurns) << c.Name;
        // On every side the finger must clear the target completely along one axis and share its
        // centre along the other.
        switch (c.Expected)
        {
        case Side::Left:
            EXPECT_LT(finger.xMax(), c.Target.xMin()) << c.Name;
            EXPECT_NEAR(finger.Center().y, c.Target.Center().y, 0.5f) << c.Name;
            break;
        case Side::Right:
            EXPECT_GT(finger.xMin(), c.Target.xMax()) << c.Name;
            EXPECT_NEAR(finger.Center().y, c.Target.Center().y, 0.5f) << c.Name;
            break;
        case Side::Above:
            EXPECT_GT(finger.yMin(), c.Target.yMax()) << c.Name;
            EXPECT_NEAR(finger.Center().x, c.Target.Center().x, 0.5f) << c.Name;
            break;
        }
        // Both sizes must be positive, so rectangles that only touch do not count: a finger ending
        // at x = 10 and a key starting there overlap by a width of 0.
        const auto hides = [finger](Engine::Rect item) {
            const Engine::Rect both = Engine::Rect::Intersect(finger, item);
            return both.width > 0 && both.height > 0;
        };
        // Keys and boxes not in use are skipped, since the finger cannot hide something that is
        // not drawn.
        for (const auto* key : keys)
            EXPECT_FALSE(key->IsActive && hides(rectOf(key))) << c.Name;
        for (const auto* item : boxes)
            EXPECT_FALSE(item->GetGameObject().ActiveInHierarchy() && hides(rectOf(item))) << c.Name;
    }
}

TEST(GameScreen, EveryShowFadesTheHintsPanelInFromFourToSevenTenthsOfASecond)
{
    TestGame game(ViewsOptions());
    game.Play(ViewsTest::Sky);
    const Engine::CanvasGroup& panel = *game.GameScreen->HintsPanelCanvasGroup;
    // The panel starts out opaque, so the 0 read after the second show can only come from that
    // show.
    ASSERT_EQ(panel.Alpha(), 1);
    game.Screens->Show(ScreenNames::MainMenu, true, false, false);
    game.Screens->Show(ScreenNames::Game, false, false, false);
    EXPECT_EQ(panel.Alpha(), 0);
    // The samples fall at 0.35 s, 0.55 s and 0.75 s after the show: before the fade, halfway
    // through its 0.3 s, and after its end. The wide limits in the middle leave the easing curve
    // open.
    game.Seconds(0.35);
    EXPECT_EQ(panel.Alpha(), 0);
    game.Seconds(0.2);
    EXPECT_GT(panel.Alpha(), 0.2f);
    EXPECT_LT(panel.Alpha(), 0.95f);
    game.Seconds(0.2);
    EXPECT_EQ(panel.Alpha(), 1);
}

} // namespace
} // namespace GameScreenTest
