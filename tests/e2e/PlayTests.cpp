// PlayTests.cpp
// The real scene played headless: the first screen of a fresh and of a returning player, typing on
// a physical keyboard, and the back key.

#include "engine/platform/Culture.h"
#include "engine/ui/Image.h"
#include "game/level/Level.h"
#include "game/level/LevelProgress.h"
#include "game/level/Word.h"
#include "game/rules/GameController.h"
#include "game/rules/TutorialController.h"
#include "game/screens/MainMenuScreen.h"
#include "game/services/vantorel/DesktopAdNetwork.h"
#include "game/services/vantorel/GDPRManager.h"
#include "game/storage/GameRepository.h"
#include "game/ui/PopupController.h"
#include "game/ui/Screen.h"
#include "game/ui/ScreenController.h"
#include "tests/game/support/TestGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

namespace EndToEnd
{
namespace
{

using VantorelLab::GameController;
using VantorelLab::GameRepository;
using VantorelLab::PopupController;
using VantorelLab::PopupNames;
using VantorelLab::ScreenController;
using VantorelLab::ScreenNames;
using VantorelLab::Word;

/** A returning player at `levelNumber` who has answered the consent popup. */
GameTests::TestGameOptions ReturningPlayer(int32_t levelNumber, const std::string& forcedLanguage = "")
{
    return {.Consented = true,
            .Prepare =
                [levelNumber](Engine::IPreferenceStore& store) {
                    store.SetInt(GameRepository::CurrentLevelNumberKey, levelNumber);
                },
            .Scene = {.ForceLanguageCode = forcedLanguage}};
}

std::optional<ScreenNames> CurrentScreen()
{
    return ScreenController::Instance()->CurrentScreenId();
}

Word& Selected()
{
    return *GameController::Instance()->CurrentLevel->GetSelectedWord();
}

/** Latin capitals, accented ones included, in lower case: what a player types without Shift. */
std::u16string Lower(std::u16string text)
{
    for (char16_t& unit : text)
        if ((unit >= u'A' && unit <= u'Z') || (unit >= 0xC0 && unit <= 0xDE && unit != 0xD7))
            unit = static_cast<char16_t>(unit + 0x20);
    return text;
}

/** Selects the word with the most letters still to type, as a tap on its box would. */
Word& SelectLongestUntyped()
{
    auto& words = GameController::Instance()->CurrentLevel->CurrentProgress()->Words;
    Word& longest = *std::max_element(words.begin(), words.end(), [](const Word& a, const Word& b) {
        return GameTests::TestGame::Untyped(a).size() < GameTests::TestGame::Untyped(b).size();
    });
    if (!longest.IsSelected)
        GameController::Instance()->OnBoardLetterClicked(longest, nullptr);
    return longest;
}

/** Plays the current common level from the main menu and waits out its appearance and advert. */
void PlayFromTheMainMenu(GameTests::TestGame& game)
{
    GameController::Instance()->PlayCurrentCommonLevel();
    game.Seconds(5);
}

TEST(Play, AFreshInstallStartsTheTutorialOnTheGameScreen)
{
    GameTests::TestGame game;
    game.Seconds(3);
    EXPECT_EQ(CurrentScreen(), ScreenNames::Game);
    ASSERT_NE(GameController::Instance()->CurrentLevel, nullptr);
    EXPECT_TRUE(GameController::Instance()->CurrentLevel->IsTutorial());
    EXPECT_EQ(VantorelLab::TutorialController::Instance()->Stage, VantorelLab::TutorialStage::TapOnKeyboard);
    EXPECT_TRUE(game.SaveFrame("fresh-install.png"));
}

/** Types every word of the level in play that is still open; the last one completes the level. */
void SolveLevel(GameTests::TestGame& game)
{
    for (Word& word : GameController::Instance()->CurrentLevel->CurrentProgress()->Words)
    {
        if (word.IsSolved())
            continue;
        if (!word.IsSelected)
            GameController::Instance()->OnBoardLetterClicked(word, nullptr);
        game.Seconds(1); // its keys come in
        game.Input().FeedText(Engine::Culture::ToUtf8(GameTests::TestGame::Untyped(word)));
        for (int frame = 0; frame < 60 && !word.IsSolved(); ++frame)
            game.Frame();
        ASSERT_TRUE(word.IsSolved());
    }
}

TEST(Play, AReturningPlayerStartsOnTheMainMenuWithTheSavedLevelsPhoto)
{
    GameTests::TestGame game(ReturningPlayer(3));
    game.Seconds(2);
    EXPECT_EQ(CurrentScreen(), ScreenNames::MainMenu);
    VantorelLab::Level* level = GameController::Instance()->CurrentLevel;
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Number(), 3);
    const auto* menu = static_cast<VantorelLab::MainMenuScreen*>(
        ScreenController::Instance()->GetScreenById(ScreenNames::MainMenu));
    ASSERT_NE(menu->CurrentLevelPhoto->GetSprite(), nullptr);
    EXPECT_EQ(menu->CurrentLevelPhoto->GetSprite(), level->Sprite());
    EXPECT_TRUE(game.SaveFrame("returning-player.png"));
}

TEST(Play, TypedLettersSolveTheSelectedWordAndBackspaceTakesTheLastOneBack)
{
    // Case does not matter, and accented letters are typed as the level writes them (the longest
    // of level 11's German words is KÄTZCHEN).
    const struct
    {
        const char* Language;
        bool Lower;
    } cases[] = {{"", false}, {"de", true}};
    for (const auto& c : cases)
    {
        GameTests::TestGame game(ReturningPlayer(11, c.Language));
        PlayFromTheMainMenu(game);
        ASSERT_EQ(CurrentScreen(), ScreenNames::Game) << c.Language;
        Word& word = SelectLongestUntyped();
        game.Seconds(1);
        const std::u16string untyped = GameTests::TestGame::Untyped(word);
        ASSERT_GE(untyped.size(), 2u) << c.Language;
        ASSERT_EQ(std::any_of(untyped.begin(), untyped.end(), [](char16_t unit) { return unit > 0x7F; }),
                  c.Lower)
            << c.Language;
        const std::u16string letters = c.Lower ? Lower(untyped) : untyped;

        // One letter, then Backspace: the word is as it was.
        game.Input().FeedText(Engine::Culture::ToUtf8(letters.substr(0, 1)));
        game.Frame();
        EXPECT_EQ(GameTests::TestGame::Untyped(word).size(), untyped.size() - 1) << c.Language;
        game.Input().FeedBackspace();
        game.Seconds(1);
        EXPECT_EQ(GameTests::TestGame::Untyped(word), untyped) << c.Language;

        game.Input().FeedText(Engine::Culture::ToUtf8(letters));
        game.Seconds(1);
        EXPECT_TRUE(word.IsSolved()) << c.Language;
        EXPECT_NE(&Selected(), &word) << c.Language;
        EXPECT_TRUE(game.SaveFrame(std::string("typed-") + (c.Lower ? "de" : "en") + ".png"));
    }
}

TEST(Play, TheCompletedScreenComesOnlyOverItsLevelsBoardAndTheBackKeyWaitsForIt)
{
    ScreenController* screens = nullptr;
    const auto showMainMenu = [&screens] { screens->Show(ScreenNames::MainMenu, true, true, true); };
    const struct
    {
        const char* Name;
        std::function<void(GameTests::TestGame&)> InTheDelay;
        ScreenNames Shown;
    } cases[] = {
        {"nothing", [](GameTests::TestGame&) {}, ScreenNames::LevelCompleted},
        {"the back key",
         [](GameTests::TestGame& game) {
             game.Input().FeedBackKey();
             game.Seconds(0.45);
             EXPECT_EQ(CurrentScreen(), ScreenNames::Game);
         },
         ScreenNames::LevelCompleted},
        {"another screen", [&](GameTests::TestGame&) { showMainMenu(); }, ScreenNames::MainMenu},
        {"the next level",
         [&](GameTests::TestGame& game) {
             showMainMenu();
             game.Seconds(0.45);
             GameController::Instance()->PlayCurrentCommonLevel();
         },
         ScreenNames::Game},
    };
    for (const auto& c : cases)
    {
        GameTests::TestGame game(ReturningPlayer(3));
        screens = ScreenController::Instance();
        PlayFromTheMainMenu(game);
        SolveLevel(game);
        game.Seconds(0.2); // of the second before the completed screen
        c.InTheDelay(game);
        game.Seconds(2);
        EXPECT_EQ(CurrentScreen(), c.Shown) << c.Name;
        EXPECT_EQ(GameController::Instance()->CurrentLevel->Number(), 4) << c.Name;
    }
}

TEST(Play, ALevelStartsOnlyWhenItsGameScreenCanComeIn)
{
    GameTests::TestGame game(ReturningPlayer(3));
    game.Seconds(2);
    ScreenController& screens = *ScreenController::Instance();
    GameController& controller = *GameController::Instance();
    const Vantorel::DesktopAdNetwork& adverts = *Vantorel::DesktopAdNetwork::Current();
    // The scene switches screens at once; a screen may fade in, holding the screen controller meanwhile.
    VantorelLab::ScreenTransitionInfo fade;
    fade.Animate = true;
    fade.AnimationDuration = 0.5f;
    for (const ScreenNames id : {ScreenNames::LevelLoading, ScreenNames::Game})
        screens.GetScreenById(id)->ShowTransition = fade;

    // Asked for while another screen comes in: nothing starts, not even the advert before a level.
    screens.Show(ScreenNames::LevelLoading, false, true, true);
    ASSERT_TRUE(screens.IsBusy());
    controller.PlayCurrentCommonLevel();
    game.Frame();
    EXPECT_FALSE(adverts.Showing());
    game.Seconds(1);
    EXPECT_EQ(CurrentScreen(), ScreenNames::LevelLoading);

    // Asked for first: the level starts on its game screen, and a switch asked for meanwhile is dropped.
    controller.PlayCurrentCommonLevel();
    ASSERT_TRUE(screens.IsBusy());
    screens.Show(ScreenNames::MainMenu, true, true, true);
    game.Frame();
    EXPECT_TRUE(adverts.Showing());
    game.Seconds(1);
    EXPECT_EQ(CurrentScreen(), ScreenNames::Game);
}

TEST(Play, TheBackKeyReachesOneHandler)
{
    GameTests::TestGame game(ReturningPlayer(11));
    PlayFromTheMainMenu(game);
    PopupController::Instance()->Show(PopupNames::Settings);
    game.Seconds(1);
    ASSERT_TRUE(PopupController::Instance()->IsShowingPopups());

    // The first press closes the popup and leaves the game screen as it is; the second leaves it.
    game.Input().FeedBackKey();
    game.Seconds(1);
    EXPECT_FALSE(PopupController::Instance()->IsShowingPopups());
    EXPECT_EQ(CurrentScreen(), ScreenNames::Game);
    game.Input().FeedBackKey();
    game.Seconds(1);
    EXPECT_EQ(CurrentScreen(), ScreenNames::MainMenu);
}

} // namespace
} // namespace EndToEnd
