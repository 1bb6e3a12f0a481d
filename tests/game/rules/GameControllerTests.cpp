// GameControllerTests.cpp
// Start-up, rewards, completing levels, the daily challenge's play, videos, saving and restoring.
#include "tests/game/rules/RulesGame.h"

#include "engine/core/Clock.h"
#include "engine/platform/DesktopSdks.h"
#include "engine/platform/Files.h"
#include "game/content/LevelRepository.h"
#include "game/storage/GameRepository.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace RulesTest
{
namespace
{

// Puts today's daily challenge level where the downloads would, and tells the game about it.
void DownloadTodaysChallenge(RulesGame& game)
{
    // Plays whole games through RulesGame and checks what the controller does to coins, level
    // numbers, screens and saved data. A Device holds the stored data and outlives the games built
    // on it, so closing one RulesGame's scope and creating another on the same Device acts as a
    // restart. Within a run, Frame() lets the start-up finish, and Seconds() passes the delay
    // between the last solved word and the completed screen.
    const Engine::DateTime today = Engine::Clock::Today();
    const std::string path = VantorelLab::LevelRepository::GetDownloadedChallengeDataPath(today);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game is told about it. Two words of three letters, each with one decoy, keep the level
    // short.
    std::ofstream(path) << R"({"number": 900, "languages": [{"code": "en", "words": [
        {"value": "OWL", "letters": "OWLR"}, {"value": "BAT", "letters": "BATM"}]}]})";
    game.Game->OnNewDailyLevels(today);
}

// The level-start events the analytics back end received so far, by name.
std::vector<std::string> StartedLevels(const Device& device)
{
    std::vector<std::string> started;
    // A missing event file counts as no events, so the helper can be called before anything was
    // reported.
    std::istringstream lines(
        Engine::Files::ReadAllText(device.data / Engine::DesktopSdks::EventFileName).value_or(""));
    // The file holds one JSON object per line; parse() throws on a line that is not valid JSON,
    // which fails the test.
    for (std::string line; std::getline(lines, line);)
        if (const auto event = nlohmann::json::parse(line);
            event["kind"] == "design" && event["name"].get<std::string>().starts_with("puzzle_start"))
            started.push_back(event["name"].get<std::string>());
    return started;
}

TEST(GameController, ALevelEnteredAgainIsReportedAgainUntilARestartRestoresItsProgress)
{
    const Device device;
    // Level 1 is played by the start-up and again by the walk to level 2, which is then left and entered
    // again.
    const std::vector<std::string> twice = {"puzzle_start:en:quest:level1", "puzzle_start:en:quest:level1",
                                            "puzzle_start:en:quest:level2", "puzzle_start:en:quest:level2"};
    {
        RulesGame game(device);
        game.ReachLevel(2);
        // One solved word gives the restart below some progress to restore, without completing
        // level 2.
        game.Solve(game.WordAt(0));
        game.Screens->Show(ScreenNames::MainMenu, false, false, false);
        game.PlayCurrentLevel();
        // Leaving for the menu and coming back reports level 2 a second time: within one run the
        // level still counts as played for the first time.
        EXPECT_EQ(StartedLevels(device), twice);
    }
    RulesGame next(device);
    next.Frame();
    next.PlayCurrentLevel(); // the saved progress is applied: not a first play
    EXPECT_FALSE(next.Current().PlayingFirstTime);
    // The event file belongs to the device and spans both runs, so an unchanged list means that
    // the second run added nothing.
    EXPECT_EQ(StartedLevels(device), twice);
}

TEST(GameController, ANewPlayerStartsInTheTutorialLevelOnTheGameScreenAndALaterOneOnTheMenu)
{
    const Device device;
    {
        RulesGame game(device);
        EXPECT_EQ(game.Game->GameSave.Coins, 100);
        EXPECT_EQ(game.Game->GameSave.CurrentLevelNumber, 1);
        // The first screen is opened during a frame, not while the game is being built.
        game.Frame();
        EXPECT_EQ(game.CurrentScreen(), ScreenNames::Game);
        EXPECT_TRUE(game.Current().IsTutorial());
        // Completing level 1 moves the player to level 2, and closing the scope stores that for
        // the next run.
        game.SolveLevel();
    }
    RulesGame next(device);
    next.Frame();
    EXPECT_EQ(next.CurrentScreen(), ScreenNames::MainMenu);
    EXPECT_EQ(next.Game->CurrentCommonLevel->Number(), 2);
}

TEST(GameController, CompletingACommonLevelPaysPerWordAdvancesAndShowsTheCompletedScreenAfterTheDelay)
{
    const Device device;
    RulesGame game(device);
    game.Frame();
    game.SolveLevel();
    // Lets the completed screen of level 1 appear first, so its delay does not run into the timing
    // measured for level 2.
    game.Seconds(1.1);
    game.Game->PlayCurrentCommonLevel();
    // Kept as a reference because completion makes level 3 the current one, while
    // CompletedLevelInfo must still point to this level.
    Level& played = game.Current();
    ASSERT_EQ(played.Number(), 2);
    ASSERT_EQ(played.CurrentProgress()->Words.size(), 6u);
    const int32_t coins = game.Game->GameSave.Coins;
    game.TakeSounds();

    game.SolveLevel();
    // One coin for each of the six words.
    EXPECT_EQ(game.Game->GameSave.Coins, coins + 6);
    EXPECT_EQ(game.Game->CompletedLevelInfo.CoinsEarned, 6);
    EXPECT_EQ(game.Game->CompletedLevelInfo.CompletedLevel, &played);
    EXPECT_EQ(game.Game->GameSave.CurrentLevelNumber, 3);
    EXPECT_EQ(game.Game->CurrentCommonLevel->Number(), 3);
    EXPECT_EQ(game.Game->CurrentLevel, game.Game->CurrentCommonLevel);

    // Together with the 0.2 seconds below this brackets the delay: nothing at 0.9 seconds, the
    // completed screen by 1.1.
    game.Seconds(0.9);
    EXPECT_EQ(game.CurrentScreen(), ScreenNames::Game);
    // Empties the recorded sounds again, so the final check sees just what plays along with the
    // completed screen.
    game.TakeSounds();
    game.Seconds(0.2);
    EXPECT_EQ(game.CurrentScreen(), ScreenNames::LevelCompleted);
    EXPECT_EQ(game.TakeSounds(), std::vector<std::string>{"LevelCompleted"});
}

TEST(GameController, CompletingTheLastLevelOfTheCatalogueLeavesNoCommonLevelUntilMoreAreDownloaded)
{
    const Device device;
    RulesGame game(device);
    game.Frame();
    // The catalogue bundles three levels. Each round waits out the completed screen before the
    // next level is started.
    for (int level = 1; level <= 3; ++level)
    {
        game.Game->PlayCurrentCommonLevel();
        game.SolveLevel();
        game.Seconds(1.1);
    }
    // The number moves on to 4 although no such level exists yet, so the player continues there
    // once it is downloaded.
    EXPECT_EQ(game.Game->GameSave.CurrentLevelNumber, 4);
    EXPECT_EQ(game.Game->CurrentCommonLevel, nullptr);
    EXPECT_EQ(game.Game->CurrentLevel, nullptr);
    // With no common level to play, the call must lead to the main menu rather than use the null
    // level.
    game.Game->PlayCurrentCommonLevel();
    game.Seconds(1);
    EXPECT_EQ(game.CurrentScreen(), ScreenNames::MainMenu);

    int downloadedCalls = 0;
    game.Game->OnCommonLevelsDownloaded = [&] { ++downloadedCalls; };
    // The argument is the new total, not an amount to add: three bundled levels become five.
    game.Game->OnNewCommonLevels(5);
    EXPECT_EQ(downloadedCalls, 1);
    EXPECT_EQ(game.Game->GetTotalNumberOfLevels(), 5);
    EXPECT_EQ(game.Game->GetTotalNumberOfCommonBundledLevels(), 3);
    ASSERT_NE(game.Game->CurrentCommonLevel, nullptr);
    // Level 4 lies beyond the three bundled ones, so it has to come from the downloads.
    EXPECT_TRUE(game.Game->CurrentCommonLevel->Downloaded());
    EXPECT_EQ(game.Game->CurrentLevel, nullptr); // only the common level is filled in
}

TEST(GameController, ADailyChallengePaysItsRewardAndLeavesTheLevelNumber)
{
    const Device device;
    RulesGame game(device);
    game.Frame();
    // Asked for before any file exists, the challenge shows the loading screen and has to be
    // requested again once downloaded.
    game.Game->PlayDailyChallenge();
    game.Seconds(1);
    EXPECT_EQ(game.CurrentScreen(), ScreenNames::LevelLoading); // not downloaded yet

    int downloadedCalls = 0;
    game.Game->OnDailyChallengeLevelDownloaded = [&] { ++downloadedCalls; };
    DownloadTodaysChallenge(game);
    EXPECT_EQ(downloadedCalls, 1);
    EXPECT_EQ(game.Game->GetLastDailyChallengeDate(), Engine::Clock::Today());
    game.Game->PlayDailyChallenge();
    Level& daily = game.Current();
    ASSERT_TRUE(daily.IsDailyChallenge());
    // Playing the challenge changes CurrentLevel but leaves the common level where it was.
    EXPECT_EQ(game.Game->CurrentCommonLevel->Number(), 1);

    const int32_t coins = game.Game->GameSave.Coins;
    game.SolveLevel();
    // A flat 200 coins; the two words are not paid for one by one as in a common level.
    EXPECT_EQ(game.Game->GameSave.Coins, coins + 200);
    EXPECT_EQ(game.Game->CompletedLevelInfo.CoinsEarned, 200);
    EXPECT_EQ(game.Game->GameSave.CurrentLevelNumber, 1);
    // Unlike a completed common level, the daily one stays current, since there is no next level
    // to move on to.
    EXPECT_EQ(game.Game->CurrentLevel, &daily);
    // The progress in memory and the saved slot are both dropped, so the finished challenge cannot
    // be restored later.
    EXPECT_EQ(daily.DailyChallengeProgress, nullptr);
    EXPECT_FALSE(game.Game->GameSave.DailyChallengeSave.has_value());
    game.Seconds(1.1);
    EXPECT_EQ(game.CurrentScreen(), ScreenNames::LevelCompleted);

    // The completed screen's next button goes back to the common level the player is on.
    game.Game->PlayCurrentCommonLevel();
    EXPECT_EQ(game.Current().Number(), 1);
}

TEST(GameController, ADailyChallengeFinishedByAHintEndsWithoutTouchingItsDroppedProgress)
{
    const Device device;
    RulesGame game(device);
    game.Frame();
    DownloadTodaysChallenge(game);
    game.Game->PlayDailyChallenge();
    // The reference stays usable after completion because the level itself remains; just its
    // progress is released.
    Level& daily = game.Current();
    ASSERT_TRUE(daily.IsDailyChallenge());
    // The hint that solves the last word completes the level, which drops the daily progress while
    // the hint is still at work on that word.
    game.Game->GameSave.Coins = 1'000'000;
    // The loop ends when completion drops the progress. The two words have six letters in all, so
    // 100 is merely a limit that keeps a hint without effect from looping forever.
    for (int i = 0; i < 100 && daily.DailyChallengeProgress; ++i)
        game.Game->UseHint(HintType::RevealRandomLetter);
    // Also fails if the limit was reached before the level was completed.
    EXPECT_EQ(daily.DailyChallengeProgress, nullptr);
    EXPECT_EQ(game.Game->CompletedLevelInfo.CoinsEarned, 200);
    game.Seconds(1.1);
    EXPECT_EQ(game.CurrentScreen(), ScreenNames::LevelCompleted);
}

TEST(GameController, AWatchedVideoPaysItsRewardAndOpensTheCollectPopup)
{
    const Device device;
    RulesGame game(device);
    game.Frame();
    game.Game->OnVideoWatched();
    // The 100 coins a new player starts with plus 50 for the video.
    EXPECT_EQ(game.Game->GameSave.Coins, 150);
    EXPECT_EQ(game.CurrentPopup(), PopupNames::CollectVideoReward);
}

TEST(GameController, StoredCoinsAndLevelNumbersOutsideTheirRangeAreLoggedAndReplaced)
{
    constexpr int32_t largest = std::numeric_limits<int32_t>::max();
    // A row holds the stored pair, the pair expected after a restart and whether a warning is due.
    // Negative coins become 0 and level numbers below 1 become 1, while the other value of the
    // pair is kept. The largest int32 is a legal coin count and must pass unchanged.
    const struct
    {
        int32_t storedCoins, storedLevel, coins, level;
        bool logged;
    } cases[] = {
        {-5, 2, 0, 2, true},
        // Level 0 or below would leave the player without a current level for good.
        {40, 0, 40, 1, true},
        {40, std::numeric_limits<int32_t>::lowest(), 40, 1, true},
        {largest, 3, largest, 3, false},
    };
    for (const auto& c : cases)
    {
        const Device device;
        {
            RulesGame game(device);
            game.Frame();
            // Written straight into the save, past the rules that normally change it; closing the
            // scope stores the values.
            game.Game->GameSave.Coins = c.storedCoins;
            game.Game->GameSave.CurrentLevelNumber = c.storedLevel;
        }
        RulesGame next(device);
        EXPECT_EQ(next.Game->GameSave.Coins, c.coins) << c.storedCoins;
        EXPECT_EQ(next.Game->GameSave.CurrentLevelNumber, c.level) << c.storedLevel;
        // Stops here on null, because the next line reads the level's number.
        ASSERT_NE(next.Game->CurrentCommonLevel, nullptr);
        EXPECT_EQ(next.Game->CurrentCommonLevel->Number(), c.level);
        const auto entries = next.Log.Entries();
        // At most one value per row is out of range, so the count is 1 for a replaced value and 0
        // otherwise.
        EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                                [](const auto& entry) {
                                    return entry.Level == Engine::LogLevel::Warning &&
                                           entry.Message.starts_with(
                                               "[PreferenceStore] The stored value of ");
                                }),
                  c.logged ? 1 : 0)
            << c.storedCoins << " " << c.storedLevel;
    }
}

TEST(GameController, RewardsLevelNumbersAndHintCountsStopAtTheirLargestValue)
{
    constexpr int32_t largest = std::numeric_limits<int32_t>::max();
    const Device device;
    RulesGame game(device);
    game.Frame();
    game.Game->Statistics.HintsUsed = largest;
    game.Game->GameSave.Coins = largest;
    // The counter is already at its largest value, so adding one would overflow; it has to stay
    // there.
    game.Game->UseHint(HintType::RemoveLetter);
    EXPECT_EQ(game.Game->Statistics.HintsUsed, largest);
    // Coins are set again because the hint was paid from them. One below the limit leaves room for
    // a single coin, so a larger reward must be cut short.
    game.Game->GameSave.Coins = largest - 1;
    // Only the stored number changes; the level on the board is still the first one, and solving
    // it would push the number past its limit.
    game.Game->GameSave.CurrentLevelNumber = largest;
    game.SolveLevel();
    EXPECT_EQ(game.Game->GameSave.Coins, largest);
    EXPECT_EQ(game.Game->GameSave.CurrentLevelNumber, largest);
    // The video's reward is added by another path and needs the same limit.
    game.Game->OnVideoWatched();
    EXPECT_EQ(game.Game->GameSave.Coins, largest);
}

TEST(GameController, PauseSavesAndARestartRestoresCoinsLevelAndFixedLettersButNotTypedOnes)
{
    const Device device;
    {
        RulesGame game(device);
        game.Frame();
        game.SolveLevel();
        game.Seconds(1.1);
        game.Game->PlayCurrentCommonLevel(); // level 2: SEA, SKY, SUN, SAND, WAVE, SHELL
        // Solves SEA completely, as the example of a word that must come back whole.
        game.Solve(game.WordAt(0));
        // Selects SAND, so that the hint and the typed letter both go to an unfinished word.
        game.Game->OnBoardLetterClicked(game.WordAt(3), nullptr);
        game.Game->UseHint(HintType::RevealRandomLetter);
        Word& sand = game.WordAt(3);
        // Types the letter needed at the first open position. SAND then holds two placed keys, one
        // from the hint and one typed.
        game.Game->OnKeyboardLetterClick(
            RulesGame::FreeKey(sand, sand.Value[static_cast<size_t>(sand.GetCurrentLetterIndex())]));
        // The starting 100 coins, 2 earned so far, and 30 paid for the hint.
        ASSERT_EQ(game.Game->GameSave.Coins, 100 + 2 - 30);
        game.Pause();
        // Read from the stored preferences while the game still runs, to show that pausing alone
        // writes them. The default of -1 would reveal a key that was never stored.
        EXPECT_EQ(Engine::Preferences::Current().GetInt(VantorelLab::GameRepository::GameSaveCoinsKey, -1),
                  72);
        EXPECT_EQ(
            Engine::Preferences::Current().GetInt(VantorelLab::GameRepository::CurrentLevelNumberKey, -1), 2);
    }
    RulesGame next(device);
    next.Frame();
    EXPECT_EQ(next.Game->GameSave.Coins, 72);
    EXPECT_EQ(next.Game->GameSave.CurrentLevelNumber, 2);
    // Statistics are saved along with coins and level.
    EXPECT_EQ(next.Game->Statistics.HintsUsed, 1);
    next.Game->PlayCurrentCommonLevel();
    EXPECT_TRUE(next.WordAt(0).IsSolved());
    const auto& sand = next.WordAt(3).KeyboardLetters;
    // Of the two keys placed in SAND, one has a position after the restart.
    EXPECT_EQ(
        std::count_if(sand.begin(), sand.end(), [](const KeyboardLetter& key) { return key.PutIndex >= 0; }),
        1);
    // The surviving key carries HintUsed, so it is the hint's letter that was kept and the typed
    // one that was dropped.
    EXPECT_EQ(std::count_if(sand.begin(), sand.end(), [](const KeyboardLetter& key) { return key.HintUsed; }),
              1);
}

} // namespace
} // namespace RulesTest
