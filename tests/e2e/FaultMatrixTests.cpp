// FaultMatrixTests.cpp
// The game's content controllers on their own timers against a server that breaks one kind of
// download in one way: nothing broken is registered, the save is kept, a failed run is counted
// where it is one, and the next run after the server heals brings the level.
#include "engine/platform/Preferences.h"
#include "game/content/DailyChallengeController.h"
#include "game/content/DownloadHelper.h"
#include "game/level/Level.h"
#include "game/storage/GameRepository.h"
#include "tests/game/content/ContentRun.h"
#include "tests/support/FaultServer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

using namespace ContentTests;
using EngineTests::Fault;
using VantorelLab::GameRepository;

constexpr int MaxLevel = 305;
constexpr int IntervalSeconds = 3;
constexpr int StoredCoins = 640;
constexpr int StoredLevel = 250;

enum class Kind
{
    MasterFile,
    Common,
    Daily
};

struct Case
{
    const char* name;
    Fault fault;
};

const Case Faults[] = {
    {"404", Fault::NotFound},
    {"500", Fault::ServerError},
    {"html page", Fault::HtmlPage},
    {"cut body", Fault::CutBody},
    {"empty body", Fault::EmptyBody},
    {"stall", Fault::Stall},
    {"cut connection", Fault::CutConnection},
    {"trickle", Fault::Trickle},
    {"refused", Fault::Refused},
    {"past size cap", Fault::PastSizeCap},
    {"redirect loop", Fault::RedirectLoop},
    {"redirect to file", Fault::RedirectToFile},
};

const char* NameOf(Kind kind)
{
    return kind == Kind::MasterFile ? "master file" : kind == Kind::Common ? "common" : "daily";
}

// A master file cut short is still a number (its first digits), which no client can tell from a
// real one; the other kinds' level files are where a cut body matters.
bool Applies(Fault fault, Kind kind)
{
    return !(fault == Fault::CutBody && kind == Kind::MasterFile);
}

// The file spoiled: the master file, the first common level to come, or today's challenge; the
// photo where the connection is cut, as it is the long download.
std::string Target(Fault fault, Kind kind)
{
    const bool photo = fault == Fault::CutConnection;
    const std::string today = LevelRepository::GetDailyChallengeDownloadKey(ClockStart);
    switch (kind)
    {
    case Kind::MasterFile:
        return "/tarnisk/levels/max_level";
    case Kind::Common:
        return "/" +
               (photo ? ContentTree::PhotoPath(PackedLevels + 1) : ContentTree::DataPath(PackedLevels + 1));
    default:
        return photo ? "/tarnisk/dailychallenge/img/" + today + ".jpg"
                     : "/tarnisk/dailychallenge/data/" + today + ".json";
    }
}

struct Figures
{
    double longestFrameMs = 0;
    double recoverySeconds = 0; // game time from healing to the level's arrival, a few intervals
    double recoveryMs = 0;      // the same in real time
};

// Downloads give up after one second here, so that a stall or a trickle costs a second of the run.
class FaultMatrixTest : public testing::Test
{
protected:
    void SetUp() override { VantorelLab::DownloadHelper::SetDefaultTimeout(1); }
    void TearDown() override
    {
        VantorelLab::DownloadHelper::SetDefaultTimeout(VantorelLab::DownloadHelper::DefaultTimeoutSeconds);
    }

    static Figures Run(Fault fault, Kind kind);
};

int StoredInt(const char* key)
{
    return Engine::Preferences::Current().GetInt(key, -1);
}

Figures FaultMatrixTest::Run(Fault fault, Kind kind)
{
    const EngineTests::TempFolder data;
    const ContentTree tree(MaxLevel);
    EngineTests::FaultServer server(tree.Path());
    server.Inject(fault, Target(fault, kind));
    const ContentTests::Setup setup{
        .CurrentLevelNumber = StoredLevel,
        .Timers = true,
        .Stored =
            [kind](RemoteContentRepository& remote) {
                Engine::Preferences::Current().SetInt(GameRepository::GameSaveCoinsKey, StoredCoins);
                Engine::Preferences::Current().SetInt(GameRepository::CurrentLevelNumberKey, StoredLevel);
                // The common run needs a master file, which a refusal would keep away otherwise.
                if (kind == Kind::Common)
                    remote.SaveMasterFileInfo(MaxLevel, ClockStart);
            },
        .Tune =
            [](RemoteContentController& remote) {
                remote.DownloadNewCommonLevelsInitialDelaySeconds = 1;
                remote.DownloadNewDailyChallengeLevelsInitialDelaySeconds = 1;
                remote.CheckNewLevelsInitialDelaySeconds = 1;
                remote.MasterFileCheckIntervalSeconds = IntervalSeconds;
                remote.DownloadNewCommonLevelsIntervalSeconds = IntervalSeconds;
                remote.DownloadNewDailyChallengeLevelsIntervalSeconds = IntervalSeconds;
                remote.CheckNewLevelsIntervalSeconds = 1;
            },
    };
    GameRun run(data, server.BaseUrl(), setup);
    VantorelLab::DailyChallengeController& daily = *run.Daily;
    const DateTime today = ClockStart.Date();
    const auto gameSeconds = [&] { return (Engine::Clock::LocalNow() - ClockStart).TotalSeconds(); };

    // The fault is met.
    const char* masterFailed = "Failed to download master level: ";
    switch (kind)
    {
    case Kind::MasterFile:
        run.RunUntil(
            [&] { return !run.Lines(masterFailed).empty() && !run.Lines("Master file is not").empty(); });
        break;
    case Kind::Common:
        run.RunUntil([&] { return run.CommonFailures == 1; });
        break;
    case Kind::Daily:
        run.RunUntil([&] { return run.DailyFailures == 1; });
        break;
    }
    EXPECT_GT(server.Spoiled(), 0);
    if (kind == Kind::MasterFile)
    {
        EXPECT_EQ(run.Remote->GetMaxRemoteLevel(), 0);
    }
    if (kind == Kind::Daily)
    {
        EXPECT_FALSE(Engine::Files::Exists(LevelRepository::GetDownloadedChallengeDataPath(today)));
        EXPECT_FALSE(Engine::Files::Exists(LevelRepository::GetDownloadedChallengePhotoPath(today)));
        EXPECT_EQ(run.Game->GetLastDailyChallengeDate(), std::nullopt);
    }
    else
    {
        EXPECT_EQ(run.Game->GetTotalNumberOfLevels(), PackedLevels);
        EXPECT_TRUE(CommonLevelGone(PackedLevels + 1));
    }
    // Only a level run counts its failure, and only one that met the fault; the menus read the marks. A
    // refusal meets every run: whether the common run has started by now is a matter of timing (under
    // an emulator it often has).
    EXPECT_EQ(run.Remote->LevelsDownloadErrorOccurred(),
              kind == Kind::Common || (fault == Fault::Refused && run.CommonFailures > 0));
    EXPECT_EQ(run.Remote->DailyChallengeLevelsDownloadErrorOccurred(),
              kind == Kind::Daily || fault == Fault::Refused);
    if (fault != Fault::Refused)
    {
        EXPECT_EQ(run.CommonFailures, kind == Kind::Common ? 1 : 0);
        EXPECT_EQ(run.DailyFailures, kind == Kind::Daily ? 1 : 0);
    }
    run.App().Pause(true);
    EXPECT_EQ(StoredInt(GameRepository::GameSaveCoinsKey), StoredCoins);
    EXPECT_EQ(StoredInt(GameRepository::CurrentLevelNumberKey), StoredLevel);
    RemoteContentRepository stored(std::make_unique<VantorelLab::PreferenceGameStorage>());
    if (kind == Kind::Daily)
    {
        EXPECT_EQ(stored.GetLatestDownloadedDailyChallengeDate(), std::nullopt);
    }
    else
    {
        EXPECT_EQ(stored.GetMaxDownloadedCommonLevel(), 0);
    }
    run.App().Pause(false);

    // The server heals; the next run of the kind brings the level.
    const int commonFailures = run.CommonFailures;
    const int dailyFailures = run.DailyFailures;
    server.Heal();
    run.Log.Clear();
    run.LongestFrame = {};
    const double healedAt = gameSeconds();
    const auto healedAtReal = std::chrono::steady_clock::now();
    switch (kind)
    {
    case Kind::MasterFile:
    case Kind::Common:
        run.RunUntil([&] { return run.Game->GetTotalNumberOfLevels() == MaxLevel; });
        EXPECT_EQ(run.Lines("Starting to download new levels").size(), 1u);
        EXPECT_FALSE(run.Remote->LevelsDownloadErrorOccurred());
        for (int n = PackedLevels + 1; n <= MaxLevel; ++n)
            EXPECT_TRUE(CommonLevelOnDevice(n)) << n;
        break;
    case Kind::Daily:
        run.RunUntil([&] { return run.Game->GetLastDailyChallengeDate() == today.AddDays(6); });
        EXPECT_EQ(run.Lines("Downloading daily challenge levels from").size(), 1u);
        EXPECT_FALSE(run.Remote->DailyChallengeLevelsDownloadErrorOccurred());
        EXPECT_TRUE(daily.IsDailyChallengeAvailable());
        run.Game->PlayDailyChallenge();
        EXPECT_TRUE(run.Game->CurrentLevel && run.Game->CurrentLevel->IsDailyChallenge());
        break;
    }
    const Figures figures{
        std::chrono::duration<double, std::milli>(run.LongestFrame).count(),
        gameSeconds() - healedAt,
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - healedAtReal).count(),
    };
    EXPECT_EQ(run.CommonFailures, commonFailures);
    EXPECT_EQ(run.DailyFailures, dailyFailures);

    run.App().Pause(true);
    EXPECT_EQ(StoredInt(GameRepository::GameSaveCoinsKey), StoredCoins);
    EXPECT_EQ(StoredInt(GameRepository::CurrentLevelNumberKey), StoredLevel);
    if (kind == Kind::Daily)
    {
        EXPECT_EQ(stored.GetLatestDownloadedDailyChallengeDate(), today.AddDays(6));
    }
    else
    {
        EXPECT_EQ(stored.GetMaxDownloadedCommonLevel(), MaxLevel);
    }
    return figures;
}

// Each fault once, on one kind of download in turn.
TEST_F(FaultMatrixTest, EachFaultOnOneKindOfDownload)
{
    int index = 0;
    for (const auto& c : Faults)
    {
        Kind kind = static_cast<Kind>(index++ % 3);
        if (!Applies(c.fault, kind))
            kind = Kind::Common;
        SCOPED_TRACE(fmt::format("{0} on the {1}", c.name, NameOf(kind)));
        Run(c.fault, kind);
    }
}

// Every fault on every kind, with the figures; `./run faults` runs it.
TEST_F(FaultMatrixTest, DISABLED_EveryFaultOnEveryKindOfDownload)
{
    std::printf("%-18s %-12s %18s %20s %20s\n", "fault", "kind", "longest frame (ms)", "recovery (game s)",
                "recovery (real ms)");
    for (const auto& c : Faults)
        for (const Kind kind : {Kind::MasterFile, Kind::Common, Kind::Daily})
        {
            if (!Applies(c.fault, kind))
                continue;
            SCOPED_TRACE(fmt::format("{0} on the {1}", c.name, NameOf(kind)));
            const Figures figures = Run(c.fault, kind);
            std::printf("%-18s %-12s %18.1f %20.2f %20.0f\n", c.name, NameOf(kind), figures.longestFrameMs,
                        figures.recoverySeconds, figures.recoveryMs);
            std::fflush(stdout);
        }
}

} // namespace
