// DailyChallengeControllerTests.cpp
// The daily challenge's days on the fake clock, played through the game controller: availability,
// played today, stale progress dropped on a new day, completion on the day of the start, and the
// stored days across runs.
#include "game/content/DailyChallengeController.h"

#include "engine/core/DateTime.h"
#include "game/content/DailyChallengeRepository.h"
#include "game/content/LevelRepository.h"
#include "game/storage/PreferenceGameStorage.h"
#include "tests/game/level/LevelTestContents.h"
#include "tests/game/rules/RulesGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace
{

using Engine::DateTime;
using RulesTest::Device;
using RulesTest::RulesGame;
using VantorelLab::DailyChallengeController;
using VantorelLab::DailyChallengeRepository;
using VantorelLab::Level;
using VantorelLab::LevelData;

// Midnight, so it can be compared directly with the days the controller records.
const DateTime Day(2026, 3, 7);

DateTime At(DateTime day, int hour, int minute = 0)
{
    // Counts from the midnight in `day`: 9:15 is 9 * 3600 + 15 * 60 = 33300 seconds later.
    return day.AddSeconds(hour * 3600.0 + minute * 60.0);
}

// One run of the game at `localNow`, started: the player is in level 1.
class DailyRun final
{
public:
    // Two runs built over the same `device` share its stored data, which is how the tests below
    // restart the game.
    DailyRun(const Device& device, DateTime localNow) : Game(device)
    {
        // Set before the frame, so that whatever the frame starts already sees `localNow`.
        Game.Clock().Set(localNow);
        Game.Frame();
        Controller = DailyChallengeController::Instance();
    }

    // Puts the challenge of `day` where the downloads would and tells the game. Every day's
    // challenge has the same contents, so a record of one day would fit the next.
    void Download(DateTime day)
    {
        const std::string path = VantorelLab::LevelRepository::GetDownloadedChallengeDataPath(day);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The stream is closed at the end of this statement, so the file is complete before the
        // game is told of it.
        std::ofstream(path) << GameTests::EnglishLevel(900, {"OWL", "BAT"});
        Game.Game->OnNewDailyLevels(day);
    }
    /** Downloads today's challenge and plays it. */
    Level& PlayToday()
    {
        // `Date()` drops the time of day, as the download path and the news are both given by day.
        Download(Game.Clock().LocalNow().Date());
        Game.Game->PlayDailyChallenge();
        // When the challenge is not offered this is whatever level is current, so tests check
        // `IsDailyChallenge()` where it matters.
        return Game.Current();
    }
    bool FirstWordSolved() const { return Game.WordAt(0).IsSolved(); }

    RulesGame Game;
    DailyChallengeController* Controller = nullptr;
};

std::optional<DateTime> Stored(const char* key)
{
    // Reads the preferences through a storage of its own, so it shows what was written and not
    // what the controller holds in memory.
    return VantorelLab::PreferenceGameStorage().GetDateTime(key, std::nullopt, false);
}

TEST(DailyChallenge, AFreshInstallOffersTheChallengeNotYetPlayed)
{
    const Device device;
    DailyRun run(device, At(Day, 9));
    EXPECT_TRUE(run.Controller->IsDailyChallengeAvailable());
    EXPECT_FALSE(run.Controller->HasPlayedToday());
    EXPECT_EQ(run.Controller->DailyChallengeInfo.LastPlayedAt, std::nullopt);
    EXPECT_EQ(run.Controller->DailyChallengeInfo.LastCompletedAt, std::nullopt);
}

TEST(DailyChallenge, ASecondStartTheSameDayKeepsTheSavedProgress)
{
    const Device device;
    {
        DailyRun run(device, At(Day, 9, 15));
        ASSERT_TRUE(run.PlayToday().IsDailyChallenge());
        run.Game.Solve(run.Game.WordAt(0));
        // The start was at 9:15, yet the record is midnight: only the day is kept.
        EXPECT_EQ(run.Controller->DailyChallengeInfo.LastPlayedAt, Day);
        EXPECT_TRUE(run.Controller->HasPlayedToday());
        // Having played does not use up the challenge; only completing it does.
        EXPECT_TRUE(run.Controller->IsDailyChallengeAvailable());
        // The pause saves the half-solved level for the second run.
        run.Game.Pause();
    }
    DailyRun run(device, At(Day, 22));
    EXPECT_TRUE(run.Controller->HasPlayedToday());
    run.PlayToday();
    EXPECT_TRUE(run.FirstWordSolved());
    // The second word is still open, so the level was resumed, not marked as completed.
    EXPECT_FALSE(run.Game.WordAt(1).IsSolved());
}

// The later day is the next one at 8:00, just twelve hours on, so what counts is the change of
// date.
TEST(DailyChallenge, AStartOnALaterDayDiscardsTheSavedProgress)
{
    const Device device;
    {
        DailyRun run(device, At(Day, 20));
        run.PlayToday();
        run.Game.Solve(run.Game.WordAt(0));
        run.Game.Pause();
    }
    DailyRun run(device, At(Day.AddDays(1), 8));
    EXPECT_FALSE(run.Controller->HasPlayedToday());
    ASSERT_TRUE(run.Game.Game->GameSave.DailyChallengeSave.has_value()); // the record fits the new level
    // The old record is dropped when the challenge is played, not when the game starts: the check
    // above still finds it.
    run.PlayToday();
    EXPECT_FALSE(run.FirstWordSolved());
    EXPECT_EQ(run.Game.Game->GameSave.DailyChallengeSave, std::nullopt);
    EXPECT_EQ(run.Controller->DailyChallengeInfo.LastPlayedAt, Day.AddDays(1));
}

TEST(DailyChallenge, ALevelPlayedAgainOnANewDayLosesTheProgressItHeldInMemory)
{
    const Device device;
    DailyRun run(device, At(Day, 23));
    // The reference is kept so that the same level object can be offered again after midnight,
    // with no restart and no loading in between.
    Level& level = run.PlayToday();
    run.Game.Solve(run.Game.WordAt(0));
    run.Controller->OnPlayDailyChallenge(level); // the same day: it goes on where it was
    EXPECT_NE(level.DailyChallengeProgress, nullptr);
    // One minute past midnight is only 61 minutes after the start, but it is a new day.
    run.Game.Clock().Set(At(Day.AddDays(1), 0, 1));
    run.Controller->OnPlayDailyChallenge(level);
    EXPECT_EQ(level.DailyChallengeProgress, nullptr);
}

TEST(DailyChallenge, AChallengeStartedAt2350AndCompletedAt0010LeavesTheNewDaysChallengeAvailable)
{
    const Device device;
    DailyRun run(device, At(Day, 23, 50));
    run.PlayToday();
    // The clock passes midnight while the level is open, so the start and the completion fall on
    // different days.
    run.Game.Clock().Set(At(Day.AddDays(1), 0, 10));
    run.Game.SolveLevel();
    // The completion is credited to the day the challenge was started. Credited to the 8th, it
    // would use up that day's challenge before it was played.
    EXPECT_EQ(run.Controller->DailyChallengeInfo.LastCompletedAt, Day);
    EXPECT_TRUE(run.Controller->IsDailyChallengeAvailable());
    EXPECT_FALSE(run.Controller->HasPlayedToday());

    // The new day's challenge plays at once; once it is completed the day is done.
    Level& next = run.PlayToday();
    ASSERT_TRUE(next.IsDailyChallenge());
    // The key is made of month and day, so 8 March gives "0308".
    EXPECT_EQ(next.DailyChallengeKey(), "0308");
    run.Game.SolveLevel();
    EXPECT_EQ(run.Controller->DailyChallengeInfo.LastCompletedAt, Day.AddDays(1));
    EXPECT_FALSE(run.Controller->IsDailyChallengeAvailable());
    // Moves to a common level first; otherwise the finished daily level would still be current and
    // the last check could not tell a refusal.
    run.Game.Game->PlayCurrentCommonLevel();
    run.Game.Game->PlayDailyChallenge();
    EXPECT_FALSE(run.Game.Current().IsDailyChallenge());
}

TEST(DailyChallenge, CompletingACommonLevelLeavesTheCompletedDayAlone)
{
    const Device device;
    DailyRun run(device, At(Day, 12));
    // Opens the challenge without completing it, so that a day is recorded as played when the
    // common level is finished.
    run.PlayToday();
    run.Game.Game->PlayCurrentCommonLevel();
    run.Game.SolveLevel();
    // Proves that the common level really was completed, or the checks below would hold for no
    // reason.
    EXPECT_EQ(run.Game.Game->GameSave.CurrentLevelNumber, 2);
    EXPECT_EQ(run.Controller->DailyChallengeInfo.LastCompletedAt, std::nullopt);
    EXPECT_TRUE(run.Controller->IsDailyChallengeAvailable());
}

TEST(DailyChallenge, PausingOrQuittingWritesBothDaysUnderTheirKeys)
{
    // The keys are spelled out because progress already stored on a device is found only under
    // these exact names.
    EXPECT_EQ(std::string(DailyChallengeRepository::LastPlayedAtKey),
              "dailychallenge-lastplayeddailychallengeat");
    EXPECT_EQ(std::string(DailyChallengeRepository::LastCompletedAtKey),
              "dailychallenge-lastcompleteddailychallengeat");
    const Device device;
    {
        DailyRun run(device, At(Day, 12));
        run.PlayToday();
        run.Game.SolveLevel();
        run.Game.Pause();
        EXPECT_EQ(Stored(DailyChallengeRepository::LastPlayedAtKey), Day);
        EXPECT_EQ(Stored(DailyChallengeRepository::LastCompletedAtKey), Day);
        // Two days later only the played day moves on. The completed day must stay as it was,
        // which the second run checks.
        run.Game.Clock().Set(At(Day.AddDays(2), 7));
        run.PlayToday();
        // The run ends by quitting, with no pause after the second start.
    }
    DailyRun run(device, At(Day.AddDays(2), 9));
    EXPECT_EQ(run.Controller->DailyChallengeInfo.LastPlayedAt, Day.AddDays(2));
    EXPECT_EQ(run.Controller->DailyChallengeInfo.LastCompletedAt, Day);
    EXPECT_TRUE(run.Controller->HasPlayedToday());
    EXPECT_TRUE(run.Controller->IsDailyChallengeAvailable());
}

TEST(DailyChallenge, UnreadableStoredDaysReadAsNoneAndAreRemoved)
{
    const Device device;
    {
        // The bad values are written while this run is alive, and the next run is the one that
        // reads them at its start.
        DailyRun run(device, Day);
        VantorelLab::PreferenceGameStorage storage;
        // Two kinds of unreadable value: text that is no number, and a number that is negative.
        storage.SetString(DailyChallengeRepository::LastPlayedAtKey, "yesterday", false);
        storage.SetString(DailyChallengeRepository::LastCompletedAtKey, "-5", false);
    }
    DailyRun run(device, At(Day, 1));
    EXPECT_EQ(run.Controller->DailyChallengeInfo.LastPlayedAt, std::nullopt);
    EXPECT_EQ(run.Controller->DailyChallengeInfo.LastCompletedAt, std::nullopt);
    EXPECT_TRUE(run.Controller->IsDailyChallengeAvailable());
    EXPECT_FALSE(run.Controller->HasPlayedToday());

    DailyChallengeRepository repository(std::make_unique<VantorelLab::PreferenceGameStorage>());
    // The completed day comes first in the info. The played day is none here and must not be
    // written as a date: the key reads back the default "none".
    repository.SetDailyChallengeInfo({Day.AddDays(-1), std::nullopt});
    EXPECT_EQ(Stored(DailyChallengeRepository::LastCompletedAtKey), Day.AddDays(-1));
    EXPECT_EQ(VantorelLab::PreferenceGameStorage().GetString(DailyChallengeRepository::LastPlayedAtKey,
                                                             "none", false),
              "none");
}

} // namespace
