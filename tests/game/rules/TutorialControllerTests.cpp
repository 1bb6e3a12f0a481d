// TutorialControllerTests.cpp
// The tutorial of level 1 played through the game controller: its stages, highlighted keys and
// timeout, and the hints showcase that opens once per run, seen through the level, the popups
// and the analytics events sent.
#include "game/rules/TutorialController.h"

#include "engine/platform/DesktopSdks.h"
#include "engine/platform/Files.h"
#include "game/content/LevelRepository.h"
#include "game/level/LevelData.h"
#include "tests/game/level/LevelTestContents.h"
#include "tests/game/rules/RulesGame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace RulesTest
{
namespace
{

using VantorelLab::LevelData;
using VantorelLab::TutorialController;
using VantorelLab::TutorialStage;

VantorelLab::GameSettings Tutorial(bool enabled = true)
{
    VantorelLab::GameSettings settings = TestSettings();
    settings.IsTutorialEnabled = enabled;
    return settings;
}

TutorialStage Stage()
{
    return TutorialController::Instance()->Stage;
}

std::vector<bool> Highlights(const Word& word)
{
    std::vector<bool> highlights;
    for (const KeyboardLetter& key : word.KeyboardLetters)
        highlights.push_back(key.HighlightedByTutorial);
    return highlights;
}

/** The tutorial events the game-analytics stand-in received on `device`. */
std::vector<std::string> TutorialEvents(const Device& device)
{
    std::vector<std::string> received;
    std::istringstream lines(
        Engine::Files::ReadAllText(device.data / Engine::DesktopSdks::EventFileName).value_or(""));
    for (std::string line; std::getline(lines, line);)
    {
        const std::string name = nlohmann::json::parse(line)["name"].get<std::string>();
        if (name.rfind("tutorial:", 0) == 0)
            received.push_back(name);
    }
    return received;
}

/** Closes the showcase as its close button does: hidden, it moves the tutorial on. */
void CloseShowcase(RulesGame& game)
{
    game.Popups->HideCurrentPopup(false);
}

/** Moves to a later day, puts its challenge numbered `number` where the downloads would, and plays it. */
void PlayDailyChallengeNumbered(RulesGame& game, int32_t number)
{
    const Engine::DateTime today = game.Clock().LocalNow().Date().AddDays(number);
    game.Clock().Set(today.AddSeconds(3600));
    const std::string path = VantorelLab::LevelRepository::GetDownloadedChallengeDataPath(today);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << GameTests::EnglishLevel(number, {"SUN", "MOON"});
    game.Game->OnNewDailyLevels(today);
    game.Game->PlayDailyChallenge();
}

TEST(Tutorial, ANewPlayerGoesThroughEveryStageOfLevelOneAndTheFinalTipEndsAfterFourSeconds)
{
    const Device device;
    RulesGame game(device, Tutorial());
    game.Frame(); // a new player starts in level 1
    ASSERT_TRUE(game.Current().IsTutorial());
    EXPECT_EQ(Stage(), TutorialStage::TapOnKeyboard);
    // Each keyboard holds its word's letters in order, then the decoys.
    EXPECT_EQ(Highlights(game.WordAt(0)), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(Highlights(game.WordAt(1)), (std::vector<bool>{true, true, true, true, false, false}));

    game.Type(u"S");
    EXPECT_EQ(Stage(), TutorialStage::TapToRemove);
    EXPECT_EQ(game.CurrentPopup(), std::nullopt);

    Word& sun = game.WordAt(0);
    game.Game->OnBoardLetterClicked(sun, &sun.KeyboardLetters[0]);
    EXPECT_EQ(sun.KeyboardLetters[0].PutIndex, -1);
    EXPECT_EQ(Stage(), TutorialStage::HintShowcase);
    EXPECT_EQ(game.CurrentPopup(), PopupNames::HintsShowcase);

    CloseShowcase(game);
    EXPECT_EQ(Stage(), TutorialStage::FinalTip);
    game.Seconds(3.9);
    EXPECT_EQ(Stage(), TutorialStage::FinalTip);
    game.Seconds(0.2);
    EXPECT_EQ(Stage(), TutorialStage::Completed);

    // Nothing moves it once completed, and the last change reports nothing.
    game.Type(u"S");
    game.Game->PlayCurrentCommonLevel();
    EXPECT_EQ(Stage(), TutorialStage::Completed);
    EXPECT_EQ(TutorialEvents(device),
              (std::vector<std::string>{"tutorial:01_enterletter", "tutorial:02_removeletter",
                                        "tutorial:03_hintpopup", "tutorial:04_endtuto"}));
}

TEST(Tutorial, ABackgroundTapCompletesTheFinalTipAtOnceAndIsIgnoredInTheOtherStages)
{
    const Device device;
    RulesGame game(device, Tutorial());
    game.Frame();
    TutorialController* tutorial = TutorialController::Instance();
    tutorial->OnBackgroundClicked();
    EXPECT_EQ(Stage(), TutorialStage::TapOnKeyboard);
    game.Type(u"S");
    game.Game->OnBoardLetterClicked(game.WordAt(0), &game.WordAt(0).KeyboardLetters[0]);
    tutorial->OnBackgroundClicked();
    EXPECT_EQ(Stage(), TutorialStage::HintShowcase);
    CloseShowcase(game);
    tutorial->OnBackgroundClicked();
    EXPECT_EQ(Stage(), TutorialStage::Completed);
    game.Seconds(5); // the pending timeout finds nothing left to do
    EXPECT_EQ(Stage(), TutorialStage::Completed);
}

TEST(Tutorial, ARestartAfterTheFirstWordWasSolvedShowsNoTutorial)
{
    const Device device;
    {
        RulesGame game(device, Tutorial());
        game.Frame();
        game.Solve(game.WordAt(0));
        game.Pause();
    }
    RulesGame game(device, Tutorial());
    game.Frame();
    ASSERT_TRUE(game.Current().IsTutorial());
    ASSERT_TRUE(game.WordAt(0).IsSolved());
    EXPECT_EQ(Stage(), TutorialStage::None);
    EXPECT_EQ(Highlights(game.WordAt(1)), std::vector<bool>(6, false));
}

TEST(Tutorial, AFirstWordWithoutAKeyForItsFirstLetterIsHighlightedButNotPointedAt)
{
    const Device device;
    {
        // A player past level 1 starts on the menu, so that the tutorial waits for the level below.
        RulesGame game(device, Tutorial(false));
        game.Frame();
        game.SolveLevel();
        game.Pause();
    }
    // Made before the run, so that it outlives the save when the run quits.
    Level level(LevelData::FromResources(
        GameTests::LevelContents(1, {{"en", {{"SUN", "QUNX"}, {"MOON", "MOONAB"}}}})));
    RulesGame game(device, Tutorial());
    game.Frame();
    game.Game->PlayLevel(&level);
    ASSERT_TRUE(level.IsTutorial());
    EXPECT_EQ(Stage(), TutorialStage::None);
    EXPECT_EQ(Highlights(game.WordAt(0)), (std::vector<bool>{true, true, true, false}));
    EXPECT_TRUE(TutorialEvents(device).empty());
}

TEST(Tutorial, ADailyChallengeNeverMovesTheTutorialNorOpensTheShowcaseWhateverItsNumber)
{
    const Device device;
    RulesGame game(device, Tutorial());
    game.Frame();
    ASSERT_EQ(Stage(), TutorialStage::TapOnKeyboard);
    for (const int32_t number : {1, 2})
    {
        SCOPED_TRACE(number);
        PlayDailyChallengeNumbered(game, number);
        ASSERT_TRUE(game.Current().IsDailyChallenge());
        game.Type(std::u16string(1, game.Selected().Value[0]));
        game.Game->OnBoardLetterClicked(game.WordAt(1), nullptr);
        EXPECT_EQ(Stage(), TutorialStage::TapOnKeyboard);
        EXPECT_EQ(game.CurrentPopup(), std::nullopt);
    }
}

TEST(Tutorial, TheShowcaseOfLevelTwoOpensOncePerRunAlsoWithTheTutorialOff)
{
    const Device device;
    {
        RulesGame game(device, Tutorial(false));
        game.Frame();
        EXPECT_EQ(Stage(), TutorialStage::None); // level 1 runs without the tutorial
        game.SolveLevel();
        game.Seconds(1.1);
        game.Game->PlayCurrentCommonLevel();
        ASSERT_EQ(game.Current().Number(), 2);
        EXPECT_EQ(game.CurrentPopup(), PopupNames::HintsShowcase);
        game.Popups->HideCurrentPopup(false);
        game.Game->PlayLevel(nullptr); // to the menu, and back into level 2
        game.Game->PlayCurrentCommonLevel();
        EXPECT_EQ(game.CurrentPopup(), std::nullopt);
    }
    // Nothing of it is saved: the next run opens it again.
    RulesGame game(device, Tutorial(false));
    game.Frame();
    game.Game->PlayCurrentCommonLevel();
    EXPECT_EQ(game.CurrentPopup(), PopupNames::HintsShowcase);
}

} // namespace
} // namespace RulesTest
