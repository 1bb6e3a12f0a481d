// RemoteContentControllerTests.cpp
// The remote content controller against the content server on loopback, with the fake wall clock
// and headless frames: the master file, the common and daily runs, their faults, and saving.
#include "game/content/RemoteContentController.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TimeSpan.h"
#include "engine/platform/Culture.h"
#include "engine/platform/EngineSettings.h"
#include "engine/platform/Files.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "game/content/LevelRepository.h"
#include "game/content/RemoteContentRepository.h"
#include "game/level/Level.h"
#include "game/rules/GameController.h"
#include "game/storage/GameRepository.h"
#include "game/storage/PreferenceGameStorage.h"
#include "tests/game/content/ContentRun.h"
#include "tests/game/support/HeadlessEngine.h"
#include "tests/support/HostileLevels.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"
#include "tools/content-server/ContentServer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{

using namespace ContentTests;

// A real photo whose frame header was patched to claim 20,000 x 20,000 pixels.
std::string PhotoClaiming20000Px()
{
    // The file's length is no hint here; the size claimed in the header has to be what gets the
    // photo refused.
    return *Engine::Files::ReadAllText(WORDFRAME_SOURCE_DIR "/tests/tools/fixtures/claims-20000.jpg");
}

// The content server tool serving a tree on a free loopback port.
class ServedTree final
{
public:
    explicit ServedTree(const ContentTree& tree) : _server(tree.Path(), false)
    {
        // Port 0 asks the system for any free port, and binding returns the one it gave. This is
        // done before the thread starts, so `BaseUrl` is right as soon as the object exists.
        _port = _server.Bind("127.0.0.1", 0).value_or(0);
        // `Listen` blocks while the server runs, so it needs a thread of its own.
        _thread = std::thread([this] { _server.Listen(); });
    }
    ~ServedTree()
    {
        // Stopping comes first, because it makes `Listen` return; joining a thread that is still
        // listening would wait for ever. The join cannot be left out, since destroying a running
        // `std::thread` ends the program.
        _server.Stop();
        _thread.join();
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    Tools::ContentServer _server;
    int _port = 0;
    std::thread _thread;
};

class RemoteContentControllerTest : public testing::Test
{
protected:
    // New for each test, as googletest builds a fresh fixture each time. It is destroyed after the
    // test's local variables, so it outlives the runs that use it.
    const EngineTests::TempFolder data;
};

TEST_F(RemoteContentControllerTest, AFirstRunOnLevelOneFetchesTheMasterFileAtOnceAndNoLevelBelowTheLimit)
{
    // The tests declare the tree, then the server, then the run. They are destroyed in reverse, so
    // a run never outlives its server, nor the server its files.
    const ContentTree tree(450);
    const ServedTree server(tree);
    GameRun run(data, server.BaseUrl(), {.Timers = true});

    run.FetchMasterFile(450);
    EXPECT_TRUE(run.Log.Contains(LogLevel::Info, "Starting to download master file"));
    EXPECT_TRUE(run.Log.Contains(
        LogLevel::Info, "Master file was downloaded! Remote max level is 450. Existing levels in game: 300"));
    // The master file alone starts no download of levels; that waits for its own timer.
    EXPECT_TRUE(run.Lines("Trying to download common levels").empty());

    // Moves just past the time at which the first level downloads are due.
    run.App().AdvanceSeconds(15.1);
    EXPECT_TRUE(run.Log.Contains(LogLevel::Info,
                                 "Starting to download new levels. Local max downloaded level: 0. "
                                 "Common bundled levels count: 300. Remote max level: 450"));
    const auto limit = run.Lines("Download limited to level: ");
    ASSERT_EQ(limit.size(), 1u);
    // Level 1 plus the limit of 100 gives 101. That is below the 300 levels packed with the game,
    // so nothing is left to fetch although the server has 450.
    EXPECT_EQ(limit[0], "Download limited to level: 101. Set MaxLevelsToDownloadFromCurrent property in "
                        "GameSettings to change this behaviour");
    EXPECT_TRUE(run.Lines("Downloading content files for level").empty());
    EXPECT_EQ(run.Remote->GetMaxDownloadedLevel(), 0);
}

TEST_F(RemoteContentControllerTest, APlayerOnLevel250GetsLevels301To350OneLevelAtATime)
{
    const ContentTree tree(450);
    const ServedTree server(tree);
    GameRun run(data, server.BaseUrl(), {.CurrentLevelNumber = 250, .Timers = true});
    int started = 0;
    run.Remote->OnCommonLevelsDownloadStarted = [&] { ++started; };

    run.FetchMasterFile(450);
    // Level 250 plus 100 gives 350, so this starts a run over levels 301 to 350, fifty in all.
    run.App().AdvanceSeconds(15.1);
    // The new-level check announces what has arrived so far every minute, and the rest at the end.
    run.RunUntil([&] { return run.Game->GetTotalNumberOfLevels() == 350; });

    // A single run fetched all fifty levels; the minute checks announced them but started nothing.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(run.Remote->GetMaxDownloadedLevel(), 350);
    EXPECT_FALSE(run.Remote->LevelsDownloadErrorOccurred());
    EXPECT_EQ(run.Game->GetTotalNumberOfLevels(), 350); // the news reached the catalogue
    EXPECT_TRUE(CommonLevelOnDevice(301) && CommonLevelOnDevice(350));
    // Published, but one past the limit.
    EXPECT_TRUE(CommonLevelGone(351));

    // Each level's data, then its photo, before the next level starts.
    std::vector<std::string> expected;
    // Three lines for each level, 150 in all, written in the order in which they must appear.
    for (int n = 301; n <= 350; ++n)
    {
        expected.push_back(fmt::format("Downloading content files for level: {0}", n));
        expected.push_back(
            fmt::format("Starting downloading from {0}/tarnisk/levels/data/{1}.json", server.BaseUrl(), n));
        expected.push_back(
            fmt::format("Starting downloading from {0}/tarnisk/levels/img/{1}.jpg", server.BaseUrl(), n));
    }
    std::vector<std::string> seen; // the daily run goes on at the same time
    // Keeps the common levels' lines only: the daily files lie under another folder, so their
    // addresses do not match.
    for (const auto& entry : run.Log.Entries())
        if (entry.Message.starts_with("Downloading content files for level") ||
            entry.Message.starts_with("Starting downloading from " + server.BaseUrl() + "/tarnisk/levels/"))
            seen.push_back(entry.Message);
    // Comparing the whole list catches a missing, repeated or early request, which counting the
    // lines would not.
    EXPECT_EQ(seen, expected);
}

TEST_F(RemoteContentControllerTest, ANegativeLimitDownloadsUpToTheMasterFile)
{
    const ContentTree tree(310);
    const ServedTree server(tree);
    // The player is on level 1, where the usual limit would stop at 101. Without it the run
    // reaches 310, ten levels beyond the packed ones.
    GameRun run(data, server.BaseUrl(), {.MaxCommonLevelsToDownload = -1});

    run.FetchMasterFile(310);
    run.Remote->DownloadCommonLevels();
    run.RunUntilLogged(LogLevel::Info, "10 new levels found!");
    EXPECT_EQ(run.Remote->GetMaxDownloadedLevel(), 310);
    EXPECT_TRUE(run.Lines("Download limited to level").empty());

    run.Remote->DownloadCommonLevels();
    // No frame runs between the call and this check, so the call itself decides that there is
    // nothing to do.
    EXPECT_TRUE(run.Log.Contains(LogLevel::Info, "Level database is up to date"));
}

TEST_F(RemoteContentControllerTest, TheLimitAheadOfTheLargestLevelNumberDoesNotOverflow)
{
    const ContentTree tree(302);
    const ServedTree server(tree);
    // Adding the limit of 100 to the largest 32-bit number would overflow. A wrapped sum would be
    // negative and allow no level at all.
    GameRun run(data, server.BaseUrl(), {.CurrentLevelNumber = std::numeric_limits<int32_t>::max()});

    run.FetchMasterFile(302);
    run.Remote->DownloadCommonLevels();
    // The limit falls back to the master file's 302, which leaves levels 301 and 302.
    run.RunUntilLogged(LogLevel::Info, "2 new levels found!");
    EXPECT_TRUE(run.Log.Contains(LogLevel::Info,
                                 "Download limited to level: 302. Set MaxLevelsToDownloadFromCurrent "
                                 "property in GameSettings to change this behaviour"));
}

TEST_F(RemoteContentControllerTest, AFailedPhotoStopsTheRunAtItsLevelAndTheNextAttemptStartsThere)
{
    const ContentTree tree(310);
    // Only the photo is missing, so the level's data arrives before the failure shows.
    tree.Remove(ContentTree::PhotoPath(305));
    const ServedTree server(tree);
    GameRun run(data, server.BaseUrl(), {.CurrentLevelNumber = 250});

    run.FetchMasterFile(310);
    run.Remote->DownloadCommonLevels();
    // Levels 301 to 304 were complete before the failure and are kept and announced.
    run.RunUntilLogged(LogLevel::Info, "4 new levels found!");
    EXPECT_EQ(run.Remote->GetMaxDownloadedLevel(), 304);
    EXPECT_TRUE(run.Remote->LevelsDownloadErrorOccurred());
    // One failure for the run, not one for each level it did not reach.
    EXPECT_EQ(run.CommonFailures, 1);
    EXPECT_TRUE(CommonLevelOnDevice(304));
    EXPECT_TRUE(CommonLevelGone(305)); // its data arrived and was deleted again
    // Published in full, but the run stops at the first failure. Going on would leave a gap, which
    // a single highest number cannot express.
    EXPECT_TRUE(CommonLevelGone(306));
    EXPECT_EQ(run.Game->GetTotalNumberOfLevels(), 304);
    EXPECT_TRUE(run.Log.Contains(LogLevel::Warning,
                                 fmt::format("Could not load requested file {0}/{1}: HTTP/1.1 404 Not Found",
                                             server.BaseUrl(), ContentTree::PhotoPath(305))));

    // Puts the photo back while the server is running, so the same run of the game can try again.
    tree.Write(ContentTree::PhotoPath(305), Photo());
    // Without this the lines of the first attempt would still be in the log, and the first line
    // found below would be level 301's.
    run.Log.Clear();
    run.Remote->DownloadCommonLevels();
    // Levels 305 to 310: the attempt starts at the level that failed, not at the one after it.
    run.RunUntilLogged(LogLevel::Info, "6 new levels found!");
    EXPECT_EQ(run.Lines("Downloading content files for level: ").front(),
              "Downloading content files for level: 305");
    // A run that succeeds takes back the error of the one before.
    EXPECT_FALSE(run.Remote->LevelsDownloadErrorOccurred());
    EXPECT_EQ(run.Remote->GetMaxDownloadedLevel(), 310);
}

// A server that answers 200 with something other than the level leaves no level behind.
TEST_F(RemoteContentControllerTest, ALevelThatCannotBePlayedIsAFailedDownload)
{
    const std::string level = LevelJson(303);
    // Each case replaces one file of level 303. The other file stays good, so the refusal can only
    // come from the one named.
    const struct
    {
        const char* fault;
        std::string path;
        std::string body;
    } cases[] = {
        {"an error page for the data", ContentTree::DataPath(303),
         "<html><body>502 Bad Gateway</body></html>"},
        {"a cut data file", ContentTree::DataPath(303), level.substr(0, level.size() / 2)},
        {"an empty data file", ContentTree::DataPath(303), ""},
        {"no words in the default language", ContentTree::DataPath(303), LevelJson(303, "de")},
        {"an error page for the photo", ContentTree::PhotoPath(303),
         "<html><body>502 Bad Gateway</body></html>"},
        {"a photo cut after its header", ContentTree::PhotoPath(303), Photo().substr(0, 200)},
        {"a photo cut in half", ContentTree::PhotoPath(303), Photo().substr(0, Photo().size() / 2)},
        {"a photo claiming 20000 px a side", ContentTree::PhotoPath(303), PhotoClaiming20000Px()},
        // Bytes after a picture's end are harmless, but not past the download's limit.
        {"a data file longer than 1 MB", ContentTree::DataPath(303), level + std::string(1024 * 1024, ' ')},
        {"a photo longer than 8 MB", ContentTree::PhotoPath(303),
         Photo() + std::string(8 * 1024 * 1024, '\0')},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fault);
        // A folder for each case, since levels downloaded in the case before would otherwise count
        // as already there.
        const EngineTests::TempFolder caseData;
        const ContentTree tree(305);
        // Replaces the good file which the tree has just written.
        tree.Write(c.path, c.body);
        const ServedTree server(tree);
        GameRun run(caseData, server.BaseUrl(), {.CurrentLevelNumber = 250});
        run.Log.Clear(); // the start-up's own lines (the services bridge, the language)

        run.FetchMasterFile(305);
        run.Remote->DownloadCommonLevels();
        // Levels 301 and 302 come before the fault and are kept.
        run.RunUntilLogged(LogLevel::Info, "2 new levels found!");
        EXPECT_EQ(run.Remote->GetMaxDownloadedLevel(), 302);
        EXPECT_TRUE(run.Remote->LevelsDownloadErrorOccurred());
        EXPECT_EQ(run.CommonFailures, 1);
        // Neither file may stay, whichever of the two was at fault.
        EXPECT_TRUE(CommonLevelGone(303));
        // The level after the fault is in order on the server but must not be fetched.
        EXPECT_TRUE(CommonLevelGone(304));
        // The refusal is logged once. The count is reliable because the log was cleared after the
        // start.
        EXPECT_EQ(run.Log.CountAt(LogLevel::Warning), 1);
    }
}

// The levels the level checker and the publisher refuse (tests/tools) are refused here too, each
// logged once with its file and the same reason; the run stops at the level and keeps what came before.
TEST_F(RemoteContentControllerTest, ALevelThatFailsThePlayabilityRuleIsRefusedWithItsReason)
{
    // The cases and their reasons come from the shared list, so a reason reworded there is
    // expected here as well.
    for (const auto& c : HostileLevels::Cases())
    {
        SCOPED_TRACE(c.Fault);
        const EngineTests::TempFolder caseData;
        const ContentTree tree(305);
        tree.Write(ContentTree::DataPath(303), c.Contents);
        // In these cases the photo is at fault too, and the file expected in the warning below
        // changes with it.
        if (c.CutPhoto)
            tree.Write(ContentTree::PhotoPath(303), HostileLevels::Cut(Photo()));
        const ServedTree server(tree);
        GameRun run(caseData, server.BaseUrl(), {.CurrentLevelNumber = 250});
        run.Log.Clear();

        run.FetchMasterFile(305);
        run.Remote->DownloadCommonLevels();
        run.RunUntilLogged(LogLevel::Info, "2 new levels found!");
        EXPECT_EQ(run.Remote->GetMaxDownloadedLevel(), 302);
        EXPECT_TRUE(run.Remote->LevelsDownloadErrorOccurred()); // the menu shows the failed state
        EXPECT_TRUE(CommonLevelGone(303));
        // An assertion that ends the test, because the search below dereferences its result and
        // needs the entry to be there.
        ASSERT_EQ(run.Log.CountAt(LogLevel::Warning), 1);
        // Kept in a variable so that both iterators of the search belong to the same list and the
        // message stays alive.
        const auto entries = run.Log.Entries();
        const std::string logged = std::find_if(entries.begin(), entries.end(), [](const auto& e) {
                                       return e.Level == LogLevel::Warning;
                                   })->Message;
        // The warning must name the file that was refused: the photo if it was cut, otherwise the
        // data.
        EXPECT_NE(logged.find(c.CutPhoto ? ContentTree::PhotoPath(303) : ContentTree::DataPath(303)),
                  std::string::npos)
            << logged;
        EXPECT_NE(logged.find(c.Reason), std::string::npos) << logged;
    }
}

// Editors and servers may leave bytes after a JPEG's end; every decoder ignores them.
TEST_F(RemoteContentControllerTest, APhotoWithBytesAfterItsEndIsPlayable)
{
    const ContentTree tree(305);
    // The length is given because the literal begins with zero bytes; without it the string would
    // end at the first one and nothing would be added.
    tree.Write(ContentTree::PhotoPath(303), Photo() + std::string("\0\0\r\n", 4));
    const ServedTree server(tree);
    GameRun run(data, server.BaseUrl(), {.CurrentLevelNumber = 250});
    run.FetchMasterFile(305);
    run.Remote->DownloadCommonLevels();
    // All five levels, 301 to 305, so the altered one did not stop the run.
    run.RunUntilLogged(LogLevel::Info, "5 new levels found!");
    EXPECT_FALSE(run.Remote->LevelsDownloadErrorOccurred());
    EXPECT_TRUE(CommonLevelOnDevice(303));
}

TEST_F(RemoteContentControllerTest, TheMasterFileIsFetchedAgainOnlyWhenOlderThanTheUpdatePeriodOrAhead)
{
    const ContentTree tree(450);
    const ServedTree server(tree);
    constexpr int yearInMinutes = 365 * 24 * 60;
    // The server has 450 and the store 400, so the number read at the end tells whether a download
    // took place. At 59 minutes the stored one is kept; at 61 it is too old. A date ahead of the
    // clock cannot be trusted for its age, so it leads to a download as well.
    const struct
    {
        int minutesAgo;
        int expected;
    } cases[] = {{59, 400}, {61, 450}, {-60, 450}, {-yearInMinutes, 450}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.minutesAgo);
        const EngineTests::TempFolder caseData;
        // A negative number of minutes puts the date ahead of the clock.
        const DateTime fetched = ClockStart - Engine::TimeSpan::FromSeconds(c.minutesAgo * 60.0);
        GameRun run(caseData, server.BaseUrl(), {.Stored = [&](RemoteContentRepository& stored) {
                        stored.SaveMasterFileInfo(400, fetched);
                    }});
        // Waits for the check itself first. In the case that expects 400 the stored number is
        // there from the start, so the next line alone would return before anything was checked.
        run.RunUntilLogged(LogLevel::Info, "Checking master file relevance");
        run.FetchMasterFile(c.expected);
        EXPECT_EQ(run.Log.Contains(LogLevel::Info, "Master file is up to date"), c.expected == 400);
        // More than a day ahead, the date is removed, once.
        const std::string removed =
            fmt::format("[PreferenceStore] The stored value of \"{0}\" is {1}, more than a day ahead of the "
                        "clock; it is removed",
                        RemoteContentRepository::LastFetchedAtKey, fetched.ToString("yyyy-MM-dd HH:mm"));
        // An hour ahead leads to a new download but leaves the stored date alone; a year ahead
        // also removes it, with one warning.
        EXPECT_EQ(run.Log.Count(LogLevel::Warning, removed), c.minutesAgo < -24 * 60 ? 1 : 0);
    }
}

TEST_F(RemoteContentControllerTest, TheMasterFileIsUpToDateAtExactlyThePeriodAndStaleOneTickLater)
{
    const ContentTree tree(450);
    const ServedTree server(tree);
    GameRun run(data, server.BaseUrl(), {.Stored = [&](RemoteContentRepository& stored) {
                    stored.SaveMasterFileInfo(400, ClockStart);
                }});
    // Taken from the controller, so the test holds for any period set there.
    const auto period = Engine::TimeSpan::FromSeconds(run.Remote->MasterFileUpdatePeriodSeconds);
    // The age is now exactly the period, which still counts as up to date.
    run.App().GetFakeClock()->Set(ClockStart + period);
    run.Log.Clear();
    run.Remote->CheckMasterFile();
    EXPECT_TRUE(run.Log.Contains(LogLevel::Info, "Master file is up to date"));

    // `TimeSpan(1)` is a single tick, the smallest step past the limit.
    run.App().GetFakeClock()->Set(ClockStart + period + Engine::TimeSpan(1));
    run.Log.Clear();
    run.Remote->CheckMasterFile();
    EXPECT_TRUE(run.Log.Contains(LogLevel::Info, "Starting to download master file"));
    // The logged start is followed to its end, so the stale 400 really is replaced.
    run.FetchMasterFile(450);
}

TEST_F(RemoteContentControllerTest, AMasterFileThatIsNotANumberLeavesTheStoredInfoAlone)
{
    const ContentTree tree(450);
    const ServedTree server(tree);
    const DateTime fetched = ClockStart.AddDays(-1);
    // The start has 400 from a day ago, a number that none of the cases serves, so a value left
    // from the store would show.
    GameRun run(data, server.BaseUrl(), {.Stored = [&](RemoteContentRepository& stored) {
                    stored.SaveMasterFileInfo(400, fetched);
                }});
    run.Remote->MasterFileUpdatePeriodSeconds = -1; // every check fetches
    const std::string url = server.BaseUrl() + "/tarnisk/levels/max_level";
    const std::string failed =
        "Failed to download master level: Could not parse max level from the given url: " + url;

    // The cases run in order in one run of the game, so a refused text is expected to leave the
    // number of the case before it. Blanks around the number and one plus sign are accepted.
    // Letters, a blank between digits, a second plus and a number too large for its type are
    // refused. "-3" is a number and is taken, but reads as 0.
    const struct
    {
        std::string text;
        int expected; // 0: no master file counts
    } cases[] = {{" \t451\r\n", 451},
                 {"+452", 452},
                 {"four hundred", 452},
                 {"45 0", 452},
                 {"453abc", 452},
                 {"", 452},
                 {"++5", 452},
                 {"99999999999", 452},
                 {"-3", 0},
                 {"454", 454},
                 {"455" + std::string(64 * 1024, ' '), 454}}; // longer than the master file's limit
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text.substr(0, 20));
        // Replaces the file under the running server, so that the next check gets the new text.
        tree.Write("tarnisk/levels/max_level", c.text);
        run.Log.Clear();
        run.Remote->CheckMasterFile();
        // Either outcome ends the wait. The log was cleared for this case, so a line of the case
        // before cannot end it early.
        run.RunUntil([&] {
            return run.Log.Contains(LogLevel::Warning, failed) ||
                   run.Lines("Master file was downloaded!").size() == 1;
        });
        EXPECT_EQ(run.Remote->GetMaxRemoteLevel(), c.expected);
    }

    // A missing file ends in the same failure as an unreadable one, with the server's answer as a
    // second warning.
    tree.Remove("tarnisk/levels/max_level");
    run.Log.Clear();
    run.Remote->CheckMasterFile();
    run.RunUntilLogged(LogLevel::Warning, failed);
    EXPECT_TRUE(run.Log.Contains(LogLevel::Warning, "Could not load request file: HTTP/1.1 404 Not Found"));
    // The last good number survives a failed download.
    EXPECT_EQ(run.Remote->GetMaxRemoteLevel(), 454);
}

TEST_F(RemoteContentControllerTest, WithoutAMasterFileNoCommonLevelIsDownloaded)
{
    const ContentTree tree(450);
    tree.Remove("tarnisk/levels/max_level");
    const ServedTree server(tree);
    // At level 250 there would be levels to fetch, so only the missing master file can hold the
    // run back.
    GameRun run(data, server.BaseUrl(), {.CurrentLevelNumber = 250, .Timers = true});

    run.App().AdvanceSeconds(15.1);
    EXPECT_TRUE(run.Log.Contains(LogLevel::Info,
                                 "Master file is not downloaded. It is required for downloading new levels"));
    EXPECT_TRUE(run.Lines("Downloading content files for level").empty());
}

std::string DailyDataPath(int day)
{
    // Counts from the start of the clock, not from the current fake time: `DailyDataPath(7)` names
    // the same file before and after a test moves the clock on.
    return LevelRepository::GetDownloadedChallengeDataPath(ClockStart.Date().AddDays(day));
}

TEST_F(RemoteContentControllerTest, TheDailyWindowOfSevenDaysMovesOneDayAtATime)
{
    // A maximum of 300 publishes no level beyond the packed ones, so only the daily downloads have
    // work to do.
    const ContentTree tree(300);
    const ServedTree server(tree);
    GameRun run(data, server.BaseUrl(), {.Timers = true});
    const DateTime today = ClockStart.Date();

    run.App().AdvanceSeconds(15.1); // the daily timer needs no master file
    // Seven days counted from today end on the sixth day after it.
    const std::string found =
        "Found daily challenge level up to " + Engine::Culture::GeneralDateTime(today.AddDays(6)) + "!";
    run.RunUntilLogged(LogLevel::Info, found);
    EXPECT_TRUE(run.Log.Contains(LogLevel::Info, "Downloading daily challenge levels from " +
                                                     Engine::Culture::GeneralDateTime(today) + " to " +
                                                     Engine::Culture::GeneralDateTime(today.AddDays(6))));
    EXPECT_EQ(run.Lines("Downloading content files for daily challenge level: ").size(), 7u);
    EXPECT_EQ(run.Remote->GetLatestDownloadedDailyChallengeDate(), today.AddDays(6));
    EXPECT_EQ(run.Game->GetLastDailyChallengeDate(), today.AddDays(6));
    for (int day = 0; day < 7; ++day)
        EXPECT_TRUE(Engine::Files::Exists(DailyDataPath(day))) << day;
    EXPECT_FALSE(Engine::Files::Exists(DailyDataPath(7)));

    // Asked again on the same day, when the window has not moved.
    run.Remote->DownloadDailyChallengeLevels();
    EXPECT_TRUE(run.Log.Contains(LogLevel::Info, "Daily challenge levels are up to date"));

    // The window now covers days 1 to 7, of which only day 7 is not on the device.
    run.App().GetFakeClock()->Advance(Engine::TimeSpan::FromDays(1));
    run.Log.Clear();
    run.Remote->DownloadDailyChallengeLevels();
    run.RunUntilLogged(LogLevel::Info, "Found daily challenge level up to " +
                                           Engine::Culture::GeneralDateTime(today.AddDays(7)) + "!");
    // Compared as a whole list: one line, for the new day, and none for the six already
    // downloaded.
    EXPECT_EQ(run.Lines("Downloading content files for daily challenge level: "),
              std::vector<std::string>{"Downloading content files for daily challenge level: " +
                                       Engine::Culture::GeneralDateTime(today.AddDays(7))});
    EXPECT_TRUE(Engine::Files::Exists(DailyDataPath(7)));
}

TEST_F(RemoteContentControllerTest, TodaysChallengeWithoutReadableDataIsDownloadedAgainAndRegistered)
{
    const ContentTree tree(300);
    const ServedTree server(tree);
    const DateTime today = ClockStart.Date();
    // In both cases the stored date reaches at least the end of the window, so the date alone
    // would say that nothing is missing. Only looking at today's level shows that it cannot be
    // played.
    const struct
    {
        const char* name;
        int storedLatestDay;
        std::string todaysFile; // empty: none
    } cases[] = {
        {"the clock went back past the downloads", 20, ""},
        {"today's file was cut short", 6, R"({"number": 5, "languages": [)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const EngineTests::TempFolder folder;
        GameRun run(folder, server.BaseUrl(), {.Stored = [&](RemoteContentRepository& repository) {
                        repository.SetLatestDownloadedDailyChallengeDate(today.AddDays(c.storedLatestDay));
                        if (!c.todaysFile.empty())
                            WriteFile(DailyDataPath(0), c.todaysFile);
                    }});
        // The catalogue starts from the stored date without noticing that today's level is
        // unreadable.
        EXPECT_EQ(run.Game->GetLastDailyChallengeDate(), today.AddDays(c.storedLatestDay));
        run.Game->PlayDailyChallenge(); // reads today's level: not offered
        EXPECT_NE(run.Game->CurrentLevel, nullptr);
        EXPECT_FALSE(run.Game->CurrentLevel->IsDailyChallenge());

        // The run covers the whole window from today, not just the one broken day.
        run.Remote->DownloadDailyChallengeLevels();
        EXPECT_TRUE(run.Log.Contains(LogLevel::Info, "Downloading daily challenge levels from " +
                                                         Engine::Culture::GeneralDateTime(today) + " to " +
                                                         Engine::Culture::GeneralDateTime(today.AddDays(6))));
        run.RunUntilLogged(LogLevel::Info, "Found daily challenge level up to " +
                                               Engine::Culture::GeneralDateTime(today.AddDays(6)) + "!");
        // The catalogue took the news though its last day lay further ahead.
        EXPECT_EQ(run.Game->GetLastDailyChallengeDate(), today.AddDays(6));
        // The same call that was refused above now succeeds, with no restart in between.
        run.Game->PlayDailyChallenge();
        ASSERT_TRUE(run.Game->CurrentLevel->IsDailyChallenge());
        // The level published for the first day has the number 1000, so this is the downloaded
        // challenge and not a packed level.
        EXPECT_EQ(run.Game->CurrentLevel->Number(), 1000);
    }
}

TEST_F(RemoteContentControllerTest, AWindowOfOneDayFetchesEachChallengeOnItsOwnDay)
{
    const ContentTree tree(300);
    const ServedTree server(tree);
    // A window of one day holds today only, so its first and last day are the same. This is the
    // smallest window that still downloads.
    GameRun run(data, server.BaseUrl(), {.MaxDailyChallengeLevelsToDownload = 1});
    const DateTime today = ClockStart.Date();

    run.Remote->DownloadDailyChallengeLevels();
    run.RunUntil([&] { return run.Remote->GetLatestDownloadedDailyChallengeDate() == today; });
    // With today's challenge there, the second call finds nothing to do and does not reach for
    // tomorrow's.
    run.Remote->DownloadDailyChallengeLevels();
    EXPECT_TRUE(run.Log.Contains(LogLevel::Info, "Daily challenge levels are up to date"));
    EXPECT_FALSE(Engine::Files::Exists(DailyDataPath(1)));

    // A day later the window has moved completely past the stored date and again has one day to
    // fetch.
    run.App().GetFakeClock()->Advance(Engine::TimeSpan::FromDays(1));
    run.Remote->DownloadDailyChallengeLevels();
    run.RunUntil([&] { return run.Remote->GetLatestDownloadedDailyChallengeDate() == today.AddDays(1); });
    EXPECT_TRUE(Engine::Files::Exists(DailyDataPath(1)));
}

TEST_F(RemoteContentControllerTest, AFailedDailyChallengeStopsItsRun)
{
    const ContentTree tree(300);
    const DateTime today = ClockStart.Date();
    // The key depends on the day alone: the tree was published with a time of nine in the morning,
    // and midnight names the same file.
    tree.Remove("tarnisk/dailychallenge/img/" +
                LevelRepository::GetDailyChallengeDownloadKey(today.AddDays(2)) + ".jpg");
    const ServedTree server(tree);
    GameRun run(data, server.BaseUrl());

    run.Remote->DownloadDailyChallengeLevels();
    // Waits for both the failure and the news of days 0 and 1, whichever comes first.
    run.RunUntil(
        [&] { return run.DailyFailures == 1 && run.Game->GetLastDailyChallengeDate() == today.AddDays(1); });
    // The daily and the common downloads keep separate error marks, so this failure must not show
    // up as one of the common levels.
    EXPECT_TRUE(run.Remote->DailyChallengeLevelsDownloadErrorOccurred());
    EXPECT_FALSE(run.Remote->LevelsDownloadErrorOccurred());
    EXPECT_EQ(run.Remote->GetLatestDownloadedDailyChallengeDate(), today.AddDays(1));
    // The data of day 2 is published, but without its photo it must not stay on the device.
    EXPECT_FALSE(Engine::Files::Exists(DailyDataPath(2)));
    // Day 3 is complete on the server but lies behind the failure.
    EXPECT_FALSE(Engine::Files::Exists(DailyDataPath(3)));
}

// Common photos wait until released, and so does everything with `GateEverything`; the master file
// and the daily challenge files also wait while their own hold is on. The rest answers at once.
class GatedServer final
{
public:
    // The handlers run on the server's threads and wait there, so a request stays open while the
    // test runs frames and looks at the controller.
    GatedServer()
    {
        auto& http = _server.Http;
        http.Get("/tarnisk/levels/max_level", [this](const httplib::Request&, httplib::Response& response) {
            Wait(GateEverything);
            Hold(HoldMasterFile);
            // Read after both waits, so a held request answers with the number valid when it is
            // let go.
            response.set_content(std::to_string(MaxLevel.load()), "text/plain");
        });
        http.Get(R"(/tarnisk/(levels|dailychallenge)/data/(\d+)\.json)",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     Wait(GateEverything);
                     if (request.matches[1] == "dailychallenge")
                         Hold(HoldDaily);
                     // The level takes its number from the address. For a daily challenge the
                     // digits are its key, so "0307" gives level 307.
                     response.set_content(LevelJson(std::stoi(request.matches[2])), "application/json");
                 });
        http.Get(R"(/tarnisk/(levels|dailychallenge)/img/\d+\.jpg)",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     // Photos of common levels are held with or without `GateEverything`, which
                     // leaves a common run waiting halfway through its first level.
                     Wait(GateEverything || request.matches[1] == "levels");
                     if (request.matches[1] == "dailychallenge")
                         Hold(HoldDaily);
                     response.set_content(Photo(), "image/jpeg");
                 });
        // Started only once the handlers are in place.
        _server.Start();
    }

    std::string BaseUrl() const { return _server.Url(""); }
    // Atomic, like the other switches, because the test sets them while the server's threads read
    // them.
    std::atomic<bool> Released = false;
    std::atomic<bool> GateEverything = false;
    std::atomic<bool> HoldMasterFile = false;
    std::atomic<bool> HoldDaily = false;
    // Two levels above the packed ones.
    std::atomic<int> MaxLevel = 302;

private:
    // `gated` is a copy taken when the request arrives, so switching `GateEverything` off does not
    // free a request that already waits; `Released` does. `Hold` below takes a reference and sees
    // its switch change.
    void Wait(bool gated) const
    {
        // `Stopping` ends the wait too, or a test that fails with a request still held could not
        // shut its server down.
        while (gated && !Released && !_server.Stopping)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    void Hold(const std::atomic<bool>& hold) const
    {
        while (hold && !_server.Stopping)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    // Declared last, so it is destroyed first, while the switches that its handlers read still
    // exist.
    EngineTests::LoopbackServer _server;
};

// Which kinds of run answer that they are still in progress when asked to start again. Asking
// starts nothing new here: each kind asked is either in flight or up to date.
std::vector<std::string> RunsInProgress(GameRun& run)
{
    // Only the answers to the calls below may count. Callers rely on this as well: lines they wait
    // for afterwards are new ones.
    run.Log.Clear();
    run.Remote->CheckMasterFile();
    run.Remote->DownloadCommonLevels();
    run.Remote->DownloadDailyChallengeLevels();
    std::vector<std::string> busy;
    // The order here is the order of the result, so expected lists have to name master, common,
    // daily in that sequence.
    for (const auto& [kind, message] : {std::pair{"master", "Master file download is already in progress"},
                                        std::pair{"common", "New levels download is already in progress"},
                                        std::pair{"daily", "Already downloading new daily challenge levels"}})
        if (run.Log.Contains(LogLevel::Info, message))
            busy.push_back(kind);
    return busy;
}

// The three kinds of run may overlap; the end of one must never clear the mark of another. Two
// rounds end them in opposite orders, so that every kind ends while each other kind is in flight.
TEST_F(RemoteContentControllerTest, TheEndOfOneKindOfRunLeavesTheOthersInProgress)
{
    using Busy = std::vector<std::string>;
    GatedServer server;
    GameRun run(data, server.BaseUrl(), {.CurrentLevelNumber = 250});
    // The first master file is not held, and the common run needs its number before it can start.
    run.FetchMasterFile(302);
    const DateTime today = ClockStart.Date();
    // A master file that is still fresh would not be downloaded again, so the clock goes one
    // second past the period. With a period of about an hour and a start at nine, the steps of
    // this test stay within the day and do not shift the daily window.
    const auto masterFileStale = [&] {
        run.App().GetFakeClock()->Advance(
            Engine::TimeSpan::FromSeconds(run.Remote->MasterFileUpdatePeriodSeconds + 1));
    };
    const auto startAll = [&] {
        // The holds go on before any run is started; a request that got through first would end
        // its run too early.
        server.HoldMasterFile = server.HoldDaily = true;
        server.Released = false;
        masterFileStale();
        run.Remote->CheckMasterFile();
        run.Remote->DownloadCommonLevels();
        run.Remote->DownloadDailyChallengeLevels();
        // Lets the runs get under way before they are asked about.
        run.App().RunFrames(2);
        ASSERT_EQ(RunsInProgress(run), (Busy{"master", "common", "daily"}));
    };

    // Master file, then daily, then common.
    startAll();
    server.HoldMasterFile = false;
    // `startAll` ended by clearing the log, so the one line counted here belongs to this round.
    run.RunUntil([&] { return run.Lines("Master file was downloaded!").size() == 1; });
    // Asking does not start the finished kind again: its file was stored at the present fake time
    // and is up to date.
    EXPECT_EQ(RunsInProgress(run), (Busy{"common", "daily"}));
    server.HoldDaily = false;
    run.RunUntil([&] { return run.Remote->GetLatestDownloadedDailyChallengeDate() == today.AddDays(6); });
    EXPECT_EQ(RunsInProgress(run), Busy{"common"});
    // The photos are let go last, so the common run ends after the other two.
    server.Released = true;
    run.RunUntil([&] { return run.Remote->GetMaxDownloadedLevel() == 302; });
    EXPECT_EQ(RunsInProgress(run), Busy{});

    // The next day, with two more levels published: common, then daily, then master file.
    server.MaxLevel = 304;
    // A new day gives the daily run one more challenge to fetch and also makes the master file
    // stale.
    run.App().GetFakeClock()->Advance(Engine::TimeSpan::FromDays(1));
    run.Remote->CheckMasterFile();
    // The new maximum has to be known before the holds return, or the common run would find
    // nothing above 302 to download.
    run.FetchMasterFile(304);
    startAll();
    server.Released = true;
    run.RunUntil([&] { return run.Remote->GetMaxDownloadedLevel() == 304; });
    EXPECT_EQ(RunsInProgress(run), (Busy{"master", "daily"}));
    server.HoldDaily = false;
    // `today` is still the first day, so the end of the moved window is seven days after it.
    run.RunUntil([&] { return run.Remote->GetLatestDownloadedDailyChallengeDate() == today.AddDays(7); });
    EXPECT_EQ(RunsInProgress(run), Busy{"master"});
    server.HoldMasterFile = false;
    run.RunUntil([&] { return run.Lines("Master file was downloaded!").size() == 1; });
    EXPECT_EQ(RunsInProgress(run), Busy{});
}

// Deactivating the controller's object stops its runs wherever they wait; the next run of each
// kind must start, not find its run still in progress.
TEST_F(RemoteContentControllerTest, RunsStoppedWithTheirObjectMidDownloadLeaveTheNextRunsFree)
{
    GatedServer server;
    // Set before the run exists, so that its very first request is held.
    server.GateEverything = true;
    GameRun run(data, server.BaseUrl(), {.CurrentLevelNumber = 250}); // its master file check waits
    Engine::GameObject& object = run.Remote->GetGameObject();
    // Switches the object off for one frame and on again, then opens the gate so that the requests
    // of the next runs are answered.
    const auto restart = [&] {
        object.SetActive(false);
        run.App().RunFrames(1);
        object.SetActive(true);
        server.Released = true;
    };
    restart();
    // The stopped check is asked for again by hand. If its mark had stayed, this call would be
    // turned away and the wait below would fail.
    run.Remote->CheckMasterFile();
    run.FetchMasterFile(302);

    // Closes the gate again, so that both level runs are caught in the middle of a download.
    server.Released = false;
    run.Remote->DownloadCommonLevels();
    run.Remote->DownloadDailyChallengeLevels();
    run.App().RunFrames(2);
    restart();
    run.Remote->DownloadCommonLevels();
    run.Remote->DownloadDailyChallengeLevels();
    // The log has not been cleared since the start, so this covers the calls after both restarts.
    for (const char* busy :
         {"Master file download is already in progress", "New levels download is already in progress",
          "Already downloading new daily challenge levels"})
        EXPECT_FALSE(run.Log.Contains(LogLevel::Info, busy)) << busy;
    // Reaching both ends shows that the new runs did more than start: they finished what the
    // stopped ones had left.
    run.RunUntil([&] {
        return run.Remote->GetMaxDownloadedLevel() == 302 &&
               run.Remote->GetLatestDownloadedDailyChallengeDate() == ClockStart.Date().AddDays(6);
    });
}

TEST_F(RemoteContentControllerTest, AGameControllerThatFailedToWakeNeverWritesOverTheSave)
{
    const ContentTree tree(305);
    const ServedTree server(tree);
    // On the last day of the calendar the catalogue cannot step past the latest daily challenge
    // date, so the game controller fails while it wakes, before it has read the save.
    const DateTime lastDay(9999, 12, 31);
    GameRun run(data, server.BaseUrl(),
                {.Stored =
                     [&](RemoteContentRepository& repository) {
                         repository.SetLatestDownloadedDailyChallengeDate(lastDay);
                         Engine::Preferences::Current().SetInt(VantorelLab::GameRepository::GameSaveCoinsKey,
                                                               640);
                         // Replaces the level 1 that the run's own preparation stored a moment
                         // earlier.
                         Engine::Preferences::Current().SetInt(
                             VantorelLab::GameRepository::CurrentLevelNumberKey, 12);
                     },
                 .Clock = lastDay.AddSeconds(3600)});
    // Makes sure that the failure took place; without it the checks below would prove nothing.
    ASSERT_EQ(run.Log.CountAt(LogLevel::Exception), 1);
    // Pausing is a point at which the game saves. A controller that never read the save holds only
    // its initial values, and writing those would lose the player's coins and level.
    run.App().Pause(true);
    // The default of -1 tells a removed key from a kept one.
    EXPECT_EQ(Engine::Preferences::Current().GetInt(VantorelLab::GameRepository::GameSaveCoinsKey, -1), 640);
    EXPECT_EQ(Engine::Preferences::Current().GetInt(VantorelLab::GameRepository::CurrentLevelNumberKey, -1),
              12);
    EXPECT_TRUE(run.Log.Contains(LogLevel::Error, "The game save was never loaded, so it is not written"));
}

TEST_F(RemoteContentControllerTest, AStoredHighestDownloadedLevelOutsideItsRangeIsLoggedAndClamped)
{
    constexpr int32_t ceiling = RemoteContentRepository::MaxDownloadedCommonLevel;
    // The ceiling itself is still allowed, so it is kept without a line in the log; values beyond
    // either end move to the nearer one.
    const struct
    {
        int32_t stored, kept;
        bool logged;
    } cases[] = {
        {std::numeric_limits<int32_t>::lowest(), 0, true},
        {-1, 0, true},
        {std::numeric_limits<int32_t>::max(), ceiling, true},
        {ceiling, ceiling, false},
        {305, 305, false},
    };
    for (const auto& c : cases)
    {
        const EngineTests::TempFolder folder;
        // Nothing is downloaded in this test, which looks only at what the start loads, so the
        // address needs no server behind it.
        GameRun run(folder, "http://127.0.0.1:1", {.Stored = [&](RemoteContentRepository& repository) {
                        repository.SetMaxDownloadedLevel(c.stored);
                    }});
        EXPECT_EQ(run.Remote->GetMaxDownloadedLevel(), c.kept) << c.stored;
        // The catalogue holds the larger of the packed and the downloaded levels: a clamped 0
        // still gives 300, and 305 gives 305.
        EXPECT_EQ(run.Game->GetTotalNumberOfLevels(), std::max(PackedLevels, c.kept)) << c.stored;
        // The message is matched only up to "outside", so the wording of the range after it may
        // change.
        const std::string logged =
            fmt::format("[PreferenceStore] The stored value of \"{0}\" is {1}, outside",
                        RemoteContentRepository::MaxDownloadedCommonLevelKey, c.stored);
        EXPECT_EQ(run.Lines(logged).size(), c.logged ? 1u : 0u) << c.stored;
    }
}

TEST_F(RemoteContentControllerTest, AStoredLatestDailyDateFarAheadIsLoggedAndBroughtWithinAYear)
{
    const DateTime today = ClockStart.Date();
    // Counted from midnight of the fake clock's day, as the allowed range moves along with today.
    const DateTime yearAhead = today.AddDays(RemoteContentRepository::MaxDailyChallengeDaysAhead);
    // One second past the limit is brought back to it, while the limit itself is kept and not
    // logged. A date in the past is no fault: it only means that nothing was downloaded lately.
    const struct
    {
        DateTime stored, kept;
        bool logged;
    } cases[] = {
        // Start-up would otherwise register a level for each of some three million days.
        {DateTime(9999, 12, 30), yearAhead, true},
        {yearAhead.AddSeconds(1), yearAhead, true},
        {yearAhead, yearAhead, false},
        {today.AddDays(-3), today.AddDays(-3), false},
    };
    for (const auto& c : cases)
    {
        const EngineTests::TempFolder folder;
        GameRun run(folder, "http://127.0.0.1:1", {.Stored = [&](RemoteContentRepository& repository) {
                        repository.SetLatestDownloadedDailyChallengeDate(c.stored);
                    }});
        EXPECT_EQ(run.Remote->GetLatestDownloadedDailyChallengeDate(), c.kept)
            << c.stored.ToString("yyyy-MM-dd");
        // Exactly one line for a corrected date, and none for a date that was kept.
        EXPECT_EQ(run.Lines("Stored latest daily challenge date ").size(), c.logged ? 1u : 0u)
            << c.stored.ToString("yyyy-MM-dd");
    }
}

TEST_F(RemoteContentControllerTest, TheMaximaAreSavedOnPauseAndLoadedAtTheNextStart)
{
    const ContentTree tree(305);
    const ServedTree server(tree);
    const DateTime today = ClockStart.Date();
    {
        // The block ends this run before the next one opens the same folder.
        GameRun run(data, server.BaseUrl(), {.CurrentLevelNumber = 250});
        run.FetchMasterFile(305);
        run.Remote->DownloadCommonLevels();
        run.Remote->DownloadDailyChallengeLevels();
        run.RunUntil([&] {
            return run.Remote->GetMaxDownloadedLevel() == 305 &&
                   run.Remote->GetLatestDownloadedDailyChallengeDate() == today.AddDays(6);
        });

        // A second repository reads the preferences directly, past the values the controller holds
        // in memory.
        RemoteContentRepository stored(std::make_unique<VantorelLab::PreferenceGameStorage>());
        EXPECT_EQ(stored.GetMaxDownloadedCommonLevel(), 0); // written only at the save points
        run.App().Pause(true);
        EXPECT_EQ(stored.GetMaxDownloadedCommonLevel(), 305);
        EXPECT_EQ(stored.GetLatestDownloadedDailyChallengeDate(), today.AddDays(6));
        // Without the save at quitting, whatever the next run finds can only come from the pause.
        run.Die(); // the process dies while paused
    }
    GameRun next(data, server.BaseUrl());
    EXPECT_EQ(next.Remote->GetMaxDownloadedLevel(), 305);
    EXPECT_EQ(next.Remote->GetLatestDownloadedDailyChallengeDate(), today.AddDays(6));
    // The master file's number is kept across runs too, not only the two marks of what was
    // downloaded.
    EXPECT_EQ(next.Remote->GetMaxRemoteLevel(), 305);
}

} // namespace
