// DailyChallengeControllerTests.cpp
// The daily challenge's days on the fake clock: availability, played today, the reset of stale
// progress on a new day, completion on the day of the start, and the stored days across runs.
#include "game/content/DailyChallengeController.h"

#include "engine/core/DateTime.h"
#include "engine/core/FakeClock.h"
#include "game/content/DailyChallengeRepository.h"
#include "game/level/Level.h"
#include "game/storage/GameSave.h"
#include "game/storage/PreferenceGameStorage.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/level/LevelTestContents.h"
#include "tests/game/support/GameTestRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace
{

using Engine::DateTime;
using VantorelLab::DailyChallengeController;
using VantorelLab::DailyChallengeRepository;
using VantorelLab::Level;
using VantorelLab::LevelData;
using VantorelLab::LevelSave;

const DateTime Day(2026, 3, 7);
// A saved daily challenge record with the S of SUN fixed.
const LevelSave SunStarted{4, {{0, "SUN", {{0, 0}}}}};

// One run of the game with the daily challenge controller, at `localNow` on the fake clock.
class DailyRun final
{
public:
    DailyRun(const EngineTests::TempFolder& data, DateTime localNow)
        : _run(data.Path(), WORDFRAME_GAME_ASSETS)
    {
        Clock().Set(localNow);
        Controller =
            &_run.App().GetScene().CreateObject("DailyChallenge").AddComponent<DailyChallengeController>();
    }

    Engine::FakeClock& Clock() { return *_run.App().GetFakeClock(); }
    VantorelLab::GameSave& GameSave() { return _run.Controller->GameSave; }
    void Pause() { _run.App().Pause(true); }

    DailyChallengeController* Controller;

private:
    GameTests::GameTestRun _run;
};

class DailyChallengeTest : public testing::Test
{
protected:
    // A downloaded daily challenge level over a contents file of its own.
    std::unique_ptr<Level> DailyLevel(int32_t number = 4)
    {
        const std::string path = _data / ("challenge-" + std::to_string(number) + ".json");
        std::ofstream(path) << GameTests::EnglishLevel(number, {"SUN", "TREE"});
        return std::make_unique<Level>(LevelData::FromDownloads(path, _data / "missing.jpg", true));
    }

    static bool FirstKeyFixed(const Level& level)
    {
        return level.DailyChallengeProgress->Words[0].KeyboardLetters[0].HintUsed;
    }

    static std::optional<DateTime> Stored(const char* key)
    {
        return VantorelLab::PreferenceGameStorage().GetDateTime(key, std::nullopt, false);
    }

    EngineTests::TempFolder _data;
};

TEST_F(DailyChallengeTest, FreshInstallOffersTheChallengeNotYetPlayed)
{
    DailyRun run(_data, Day.AddSeconds(9 * 3600));
    EXPECT_TRUE(run.Controller->IsDailyChallengeAvailable());
    EXPECT_FALSE(run.Controller->HasPlayedToday());
    EXPECT_EQ(run.Controller->DailyChallengeInfo.LastPlayedAt, std::nullopt);
    EXPECT_EQ(run.Controller->DailyChallengeInfo.LastCompletedAt, std::nullopt);
}

TEST_F(DailyChallengeTest, StartingRecordsTodaysMidnightAndAStartLaterTheSameDayKeepsTheSavedProgress)
{
    {
        DailyRun run(_data, Day.AddSeconds(9 * 3600 + 15 * 60));
        run.Controller->OnPlayDailyChallenge(*DailyLevel());
        EXPECT_EQ(run.Controller->DailyChallengeInfo.LastPlayedAt, Day);
        EXPECT_TRUE(run.Controller->HasPlayedToday());
        EXPECT_TRUE(run.Controller->IsDailyChallengeAvailable());
    }
    DailyRun run(_data, Day.AddSeconds(22 * 3600));
    EXPECT_TRUE(run.Controller->HasPlayedToday());
    run.GameSave().DailyChallengeSave = SunStarted;
    const std::unique_ptr<Level> level = DailyLevel();
    run.Controller->OnPlayDailyChallenge(*level);
    level->InitializeLevel(run.GameSave());
    EXPECT_TRUE(run.GameSave().DailyChallengeSave.has_value());
    EXPECT_TRUE(FirstKeyFixed(*level));
}

TEST_F(DailyChallengeTest, AStartOnALaterDayDiscardsTheSavedProgress)
{
    {
        DailyRun run(_data, Day.AddSeconds(20 * 3600));
        run.Controller->OnPlayDailyChallenge(*DailyLevel());
    }
    DailyRun run(_data, Day.AddDays(1).AddSeconds(8 * 3600));
    EXPECT_FALSE(run.Controller->HasPlayedToday());
    run.GameSave().DailyChallengeSave = SunStarted;
    const std::unique_ptr<Level> level = DailyLevel();
    run.Controller->OnPlayDailyChallenge(*level);
    level->InitializeLevel(run.GameSave());
    EXPECT_EQ(run.GameSave().DailyChallengeSave, std::nullopt);
    EXPECT_FALSE(FirstKeyFixed(*level));
    EXPECT_EQ(run.Controller->DailyChallengeInfo.LastPlayedAt, Day.AddDays(1));
}

TEST_F(DailyChallengeTest, ARunThatGoesPastMidnightDropsTheProgressInMemoryAtTheNextStart)
{
    DailyRun run(_data, Day.AddSeconds(23 * 3600));
    const std::unique_ptr<Level> level = DailyLevel();
    run.Controller->OnPlayDailyChallenge(*level);
    level->InitializeLevel(run.GameSave());
    level->DailyChallengeProgress->Words[0].RevealLetter(0, 0);
    // Played again the same day, the level goes on where it was.
    run.Controller->OnPlayDailyChallenge(*level);
    level->InitializeLevel(run.GameSave());
    EXPECT_TRUE(FirstKeyFixed(*level));
    run.Clock().Set(Day.AddDays(1).AddSeconds(60));
    run.Controller->OnPlayDailyChallenge(*level);
    EXPECT_EQ(level->DailyChallengeProgress, nullptr);
    level->InitializeLevel(run.GameSave());
    EXPECT_FALSE(FirstKeyFixed(*level));
}

TEST_F(DailyChallengeTest, AChallengeStartedBeforeMidnightCountsForItsDaySoTheNextDayIsAvailable)
{
    DailyRun run(_data, Day.AddSeconds(23 * 3600 + 50 * 60));
    const std::unique_ptr<Level> level = DailyLevel();
    run.Controller->OnPlayDailyChallenge(*level);
    EXPECT_TRUE(run.Controller->IsDailyChallengeAvailable());
    run.Clock().Set(Day.AddDays(1).AddSeconds(10 * 60));
    run.Controller->OnLevelCompleted(*level);
    EXPECT_EQ(run.Controller->DailyChallengeInfo.LastCompletedAt, Day);
    EXPECT_TRUE(run.Controller->IsDailyChallengeAvailable());
    EXPECT_FALSE(run.Controller->HasPlayedToday());
    // Had it been completed the day it was started, that day would be done.
    run.Clock().Set(Day.AddSeconds(23 * 3600 + 59 * 60));
    EXPECT_FALSE(run.Controller->IsDailyChallengeAvailable());
}

TEST_F(DailyChallengeTest, CompletingACommonLevelLeavesTheCompletedDayAlone)
{
    DailyRun run(_data, Day.AddSeconds(12 * 3600));
    run.Controller->OnPlayDailyChallenge(*DailyLevel());
    const Level common(LevelData::FromResources(GameTests::EnglishLevel(4, {"SUN"})));
    run.Controller->OnLevelCompleted(common);
    EXPECT_EQ(run.Controller->DailyChallengeInfo.LastCompletedAt, std::nullopt);
    EXPECT_TRUE(run.Controller->IsDailyChallengeAvailable());
}

TEST_F(DailyChallengeTest, PausingOrQuittingWritesBothDaysUnderTheirKeys)
{
    {
        DailyRun run(_data, Day.AddSeconds(12 * 3600));
        const std::unique_ptr<Level> level = DailyLevel();
        run.Controller->OnPlayDailyChallenge(*level);
        run.Controller->OnLevelCompleted(*level);
        run.Pause();
        EXPECT_EQ(Stored(DailyChallengeRepository::LastPlayedAtKey), Day);
        EXPECT_EQ(Stored(DailyChallengeRepository::LastCompletedAtKey), Day);
        run.Clock().Set(Day.AddDays(2));
        run.Controller->OnPlayDailyChallenge(*level);
        // Ends by quitting, with no pause after the second start.
    }
    EXPECT_EQ(std::string(DailyChallengeRepository::LastPlayedAtKey),
              "dailychallenge-lastplayeddailychallengeat");
    EXPECT_EQ(std::string(DailyChallengeRepository::LastCompletedAtKey),
              "dailychallenge-lastcompleteddailychallengeat");
    DailyRun run(_data, Day.AddDays(2).AddSeconds(3600));
    EXPECT_EQ(run.Controller->DailyChallengeInfo.LastPlayedAt, Day.AddDays(2));
    EXPECT_EQ(run.Controller->DailyChallengeInfo.LastCompletedAt, Day);
    EXPECT_TRUE(run.Controller->HasPlayedToday());
    EXPECT_TRUE(run.Controller->IsDailyChallengeAvailable());
}

TEST_F(DailyChallengeTest, UnreadableStoredDaysReadAsNoneAndAnUnsetDayKeepsItsStoredValue)
{
    {
        DailyRun run(_data, Day);
        VantorelLab::PreferenceGameStorage storage;
        storage.SetString(DailyChallengeRepository::LastPlayedAtKey, "yesterday", false);
        storage.SetString(DailyChallengeRepository::LastCompletedAtKey, "-5", false);
    }
    DailyRun run(_data, Day.AddSeconds(3600));
    EXPECT_EQ(run.Controller->DailyChallengeInfo.LastPlayedAt, std::nullopt);
    EXPECT_EQ(run.Controller->DailyChallengeInfo.LastCompletedAt, std::nullopt);
    EXPECT_TRUE(run.Controller->IsDailyChallengeAvailable());
    EXPECT_FALSE(run.Controller->HasPlayedToday());

    DailyChallengeRepository repository(std::make_unique<VantorelLab::PreferenceGameStorage>());
    repository.SetDailyChallengeInfo({Day.AddDays(-1), std::nullopt});
    EXPECT_EQ(Stored(DailyChallengeRepository::LastCompletedAtKey), Day.AddDays(-1));
    EXPECT_EQ(
        VantorelLab::PreferenceGameStorage().GetString(DailyChallengeRepository::LastPlayedAtKey, "", false),
        "yesterday");
}

} // namespace
