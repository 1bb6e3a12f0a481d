// DownloadHelperTests.cpp
// File and text downloads against a loopback server with faults, and the clean-up after them.
#include "game/content/DownloadHelper.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/Files.h"
#include "engine/platform/WebRequestPump.h"
#include "game/content/DownloadItem.h"
#include "game/content/TextDownloadItem.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

namespace
{

using Engine::LogLevel;
using VantorelLab::DownloadHelper;
using VantorelLab::DownloadItem;
using VantorelLab::DownloadItemStatus;
using VantorelLab::TextDownloadItem;

// An empty component that gives the routines an owner. SetUp attaches one to a scene object, and
// both Run and the abort test start their downloads on it.
class Downloader final : public Engine::Component
{
};

// Binary mode keeps the bytes as given on every platform. The stream is a temporary, so the file
// is flushed and closed when the statement ends and a caller can use it at once. std::ofstream
// creates the file but not its folder, which must exist already.
void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Members are destroyed in reverse order of declaration, so the application goes before the server
// it may still be talking to. Keep the server first in the list.
class DownloadHelperTest : public testing::Test
{
protected:
    void SetUp() override
    {
        auto& http = server.Http;
        http.Get("/level.json", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"number": 301})", "application/json");
        });
        http.Get("/empty",
                 [](const httplib::Request&, httplib::Response& response) { response.status = 200; });
        http.Get("/max_level", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("  450\n", "text/plain");
        });
        // Answers after 100 waits of 50 ms, so five seconds at the latest. Looking at Stopping on
        // each turn lets the server shut down within about one wait instead of sitting out the
        // stall.
        http.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            for (int i = 0; i < 100 && !server.Stopping; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            response.set_content("too late", "text/plain");
        });
        server.Start();
        downloader = &application.GetScene().CreateObject("Downloader").AddComponent<Downloader>();
    }

    // Runs the routine on a component, with frames, until it ends or about ten seconds went by.
    void Run(Engine::Routine routine)
    {
        // The frame loop drives the routine while the server answers on its own threads in real
        // time, so each turn runs one frame and then sleeps briefly. The deadline uses the steady
        // clock, which changes to the wall clock cannot move.
        const Engine::RoutineHandle handle = Engine::StartRoutine(*downloader, std::move(routine));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (handle.IsRunning() && std::chrono::steady_clock::now() < deadline)
        {
            application.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // A fatal assertion in a helper leaves only the helper. After a run that hangs, the
        // calling test still goes on to its own expectations, with the failure already recorded.
        ASSERT_FALSE(handle.IsRunning());
    }

    EngineTests::LoopbackServer server;
    Engine::Application application;
    Downloader* downloader = nullptr;
    EngineTests::TempFolder folder;
    Engine::LogCapture log;
};

TEST_F(DownloadHelperTest, AFileDownloadWritesTheBodyIntoNewFoldersAndSaysSo)
{
    const std::string url = server.Url("/level.json");
    // Nothing here creates "common" or "deeper", so the download itself has to make both folders
    // before it can write the file.
    DownloadItem item(url, folder / "common/deeper/301.json");
    EXPECT_EQ(item.Status, DownloadItemStatus::Downloading);
    Run(DownloadHelper::DownloadFile(item));

    EXPECT_EQ(item.Status, DownloadItemStatus::Done);
    EXPECT_EQ(Engine::Files::ReadAllText(item.TargetPath), R"({"number": 301})");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Starting downloading from " + url));
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "File " + url + " was successfully downloaded to: " + item.TargetPath));
}

TEST_F(DownloadHelperTest, AnEmptyBodyIsDoneAndA404Fails)
{
    DownloadItem empty(server.Url("/empty"), folder / "empty.jpg");
    Run(DownloadHelper::DownloadFile(empty));
    EXPECT_EQ(empty.Status, DownloadItemStatus::Done);
    EXPECT_EQ(Engine::Files::ReadAllText(empty.TargetPath), "");

    const std::string url = server.Url("/missing.jpg");
    DownloadItem missing(url, folder / "missing.jpg");
    Run(DownloadHelper::DownloadFile(missing));
    EXPECT_EQ(missing.Status, DownloadItemStatus::Failed);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Could not load requested file " + url + ": HTTP/1.1 404 Not Found"));
    // Both downloads write to the same log, and the empty one has already reported success. Naming
    // the URL and the target keeps its line from matching.
    EXPECT_FALSE(log.Contains(LogLevel::Info,
                              "File " + url + " was successfully downloaded to: " + missing.TargetPath));
}

TEST_F(DownloadHelperTest, ANetworkFailureOrATimeOutFails)
{
    // Relies on nothing listening on port 1 of the loopback address, so the connection fails
    // without the test server taking part.
    DownloadItem refused("http://127.0.0.1:1/level.json", folder / "refused.json");
    Run(DownloadHelper::DownloadFile(refused));
    EXPECT_EQ(refused.Status, DownloadItemStatus::Failed);

    DownloadItem stalled(server.Url("/stall"), folder / "stalled.json");
    // The item's own limit is in seconds. One second is well below the five-second stall, so the
    // time-out decides the outcome and not the late answer.
    stalled.Timeout = 1;
    Run(DownloadHelper::DownloadFile(stalled));
    EXPECT_EQ(stalled.Status, DownloadItemStatus::Failed);
    // One warning for the refused connection and one for the time-out: each failure is reported
    // once.
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 2);
}

TEST_F(DownloadHelperTest, AnItemWithoutItsOwnTimeOutEndsAtTheDefault)
{
    // The default is static and outlives a test, so this also shows whether an earlier test left
    // it changed.
    EXPECT_EQ(DownloadHelper::DefaultTimeout(), DownloadHelper::DefaultTimeoutSeconds);
    // The server stalls for five seconds; a default of one second must end both downloads first.
    DownloadHelper::SetDefaultTimeout(1);
    DownloadItem stalled(server.Url("/stall"), folder / "stalled.json");
    TextDownloadItem stalledText(server.Url("/stall"));
    Run(DownloadHelper::DownloadFile(stalled));
    Run(DownloadHelper::DownloadText(stalledText));
    // Put back before the expectations, since later tests share the value. A failed wait inside
    // Run does not skip this line, because its assertion returns from Run alone.
    DownloadHelper::SetDefaultTimeout(DownloadHelper::DefaultTimeoutSeconds);
    EXPECT_EQ(stalled.Status, DownloadItemStatus::Failed);
    EXPECT_FALSE(stalledText.Text.has_value());
    // curl words the elapsed time in milliseconds, which may fall a little either side of the second:
    // what matters is that both ended long before the server's five-second stall.
    const std::regex timedOut("Operation timed out after ([0-9]+) milliseconds");
    // One copy of the entries supplies both begin and end, so the two iterators belong to the same
    // container.
    const auto entries = log.Entries();
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [&](const Engine::LogEntry& entry) {
                                std::smatch match;
                                if (!std::regex_search(entry.Message, match, timedOut))
                                    return false;
                                // The group matched digits only, so stoi has a number to read. An
                                // entry of 1001 ms counts, while one of 5000 ms would mean that
                                // the server's stall had ended the download.
                                const int milliseconds = std::stoi(match[1].str());
                                return milliseconds >= 900 && milliseconds < 4000;
                            }),
              2);
}

TEST_F(DownloadHelperTest, ATextDownloadKeepsTheBodyAndNeverChangesTheStatus)
{
    TextDownloadItem master(server.Url("/max_level"));
    EXPECT_EQ(master.TargetPath, "");
    EXPECT_FALSE(master.Text.has_value());
    Run(DownloadHelper::DownloadText(master));
    // The spaces and the line break arrive untouched: trimming and parsing are left to whoever
    // reads the text.
    EXPECT_EQ(master.Text, "  450\n");
    EXPECT_EQ(master.Status, DownloadItemStatus::Downloading);
    EXPECT_EQ(log.CountAt(LogLevel::Info), 0); // a text download says nothing when it starts

    TextDownloadItem missing(server.Url("/nothing"));
    Run(DownloadHelper::DownloadText(missing));
    // With the status unchanged on success and failure alike, the presence of Text is what tells
    // the two apart. An empty body and a failed download must therefore not be confused by testing
    // for an empty string.
    EXPECT_FALSE(missing.Text.has_value());
    EXPECT_EQ(missing.Status, DownloadItemStatus::Downloading);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not load request file: HTTP/1.1 404 Not Found"));
}

TEST_F(DownloadHelperTest, StoppingTheRoutineAbortsItsTransfer)
{
    DownloadItem stalled(server.Url("/stall"), folder / "stalled.json");
    // Started directly and not through Run, which would wait for the end; the handle is needed
    // while the transfer is still open.
    const Engine::RoutineHandle handle =
        Engine::StartRoutine(*downloader, DownloadHelper::DownloadFile(stalled));
    application.RunFrames(2);
    auto& pump = application.GetService<Engine::WebRequestPump>();
    // Fatal, because a count of zero after the stop proves nothing unless a transfer was in flight
    // before it.
    ASSERT_EQ(pump.ActiveCount(), 1u);
    handle.Stop();
    EXPECT_EQ(pump.ActiveCount(), 0u);
    // Stopping is neither success nor failure: the routine does not get as far as setting an
    // outcome, so the item keeps its starting status.
    EXPECT_EQ(stalled.Status, DownloadItemStatus::Downloading);
}

TEST_F(DownloadHelperTest, CleanupDeletesWhatExistsAndSaysNothingForTheRest)
{
    DownloadItem data("http://127.0.0.1:1/301.json", folder / "301.json");
    DownloadItem photo("http://127.0.0.1:1/301.jpg", folder / "301.jpg"); // never created
    TextDownloadItem text("http://127.0.0.1:1/max_level");
    WriteFile(data.TargetPath, "<html>error</html>");

    // Three cases in one list: a file that exists, a path with no file behind it, and a text item
    // whose target path is empty. Only the first leads to a deletion, and none of them logs a
    // line.
    DownloadHelper::Cleanup({&data, &photo, &text});
    EXPECT_FALSE(Engine::Files::Exists(data.TargetPath));
    DownloadHelper::Cleanup({});
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(DownloadHelperTest, CleanupStopsAtAnItemThatIsNone)
{
    DownloadItem first("http://127.0.0.1:1/1.json", folder / "1.json");
    DownloadItem last("http://127.0.0.1:1/2.json", folder / "2.json");
    WriteFile(first.TargetPath, "{}");
    WriteFile(last.TargetPath, "{}");

    // The list is worked through in order. The file before the null entry is deleted, the one
    // after it stays, and the caller gets a warning in the log instead of an exception.
    DownloadHelper::Cleanup({&first, nullptr, &last});
    EXPECT_FALSE(Engine::Files::Exists(first.TargetPath));
    EXPECT_TRUE(Engine::Files::Exists(last.TargetPath));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Download items cleanup failed: A download item is none"));
}

TEST(DownloadItem, StartsEmptyAndNamesItsStates)
{
    const DownloadItem item;
    EXPECT_EQ(item.Url, "");
    EXPECT_EQ(item.TargetPath, "");
    EXPECT_FALSE(item.Timeout.has_value());
    EXPECT_EQ(item.Status, DownloadItemStatus::Downloading);
    EXPECT_EQ(DownloadHelper::DefaultTimeoutSeconds, 60);
    EXPECT_EQ(ToString(DownloadItemStatus::Failed), "Failed");
    // A value outside the named states is printed as its number.
    EXPECT_EQ(ToString(static_cast<DownloadItemStatus>(7)), "7");
}

} // namespace
