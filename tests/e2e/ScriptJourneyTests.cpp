// ScriptJourneyTests.cpp
// The journeys of tests/e2e/journeys/ run by the real executable, headless, against the published content
// served on 127.0.0.1; and the executable's own handling of scripts: exit statuses and repeatable runs.
#include "tests/e2e/GameProcess.h"
#include "tests/support/TempFolder.h"
#include "tools/content-server/ContentServer.h"
#include "tools/publish/Publisher.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, not as an error, so a missing output
// shows up in the checks of the caller. Binary mode keeps the bytes of a PNG as they are for the
// frame comparison below.
std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/** The published content, served on a free loopback port for the whole suite. */
class ContentEnvironment final : public testing::Environment
{
public:
    // Static because RunGame has no hold on the environment object. It stays 0 until SetUp has
    // bound the server, so it must be read while tests run, not while they are being registered.
    static inline int Port = 0;

    void SetUp() override
    {
        Tools::Publisher::Publish(fs::path(WORDFRAME_SOURCE_DIR) / "content-src", _folder / "content",
                                  fs::path(WORDFRAME_SOURCE_DIR) / "assets/Levels");
        // Looks for one file the published tree must hold, so a bad publish is reported here and
        // not as a puzzling journey failure later.
        ASSERT_TRUE(fs::exists(fs::path(_folder / "content") / "tarnisk/levels/max_level"));
        _server = std::make_unique<Tools::ContentServer>(_folder / "content", false);
        // Port 0 lets the system pick a free port, and Bind hands back the one it chose. Binding
        // before the thread starts means Port is known before the first game is given its address.
        const auto port = _server->Bind("127.0.0.1", 0);
        ASSERT_TRUE(port.has_value());
        Port = *port;
        // Listening has a thread of its own so that SetUp can return and the tests can run
        // meanwhile.
        _thread = std::thread([this] { _server->Listen(); });
    }
    void TearDown() override
    {
        // The order matters: the thread works on the object behind _server, so it has to be told
        // to stop and be joined before that object is destroyed.
        _server->Stop();
        _thread.join();
        _server.reset();
    }

private:
    EngineTests::TempFolder _folder;
    std::unique_ptr<Tools::ContentServer> _server;
    std::thread _thread;
};

// GoogleTest takes ownership of the environment and deletes it. Being initialised at namespace
// scope, it is registered before main runs the tests.
const auto* const environment = testing::AddGlobalTestEnvironment(new ContentEnvironment);

struct Outcome
{
    // Stays -1 for a run that did not exit by itself, for example one ended by a signal, so it
    // matches none of the statuses 0, 1 and 2 that the tests expect.
    int Status = -1;
    std::string Output;
    std::string Errors;
};

/**
 * Runs the game headless with `options` in `folder` (its current folder, with a fresh data folder
 * "data" unless one is there) on a fixed seed and clock, English as the device's language.
 */
Outcome RunGame(const std::vector<std::string>& options, const fs::path& folder)
{
    std::vector<std::string> args = {WORDFRAME_EXECUTABLE,
                                     "--headless",
                                     "--seed",
                                     "1",
                                     "--clock",
                                     "2026-06-01T09:00:00",
                                     "--lang",
                                     "en",
                                     "--data-dir",
                                     (folder / "data").string(),
                                     "--content-url",
                                     fmt::format("http://127.0.0.1:{}", ContentEnvironment::Port)};
    // The options of the test follow the fixed ones. Two runs in the same folder share its data
    // folder, so the second one finds the save of the first.
    args.insert(args.end(), options.begin(), options.end());
    EndToEnd::GameProcess game(args, folder);
    // The output files are read only after the process has ended, when they are complete.
    const int status = game.Wait();
    // Wait gives a raw wait status, not an exit status: on Linux an exit with 2 arrives as 512,
    // and WEXITSTATUS turns it back into 2. That macro has a meaning only where WIFEXITED holds.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(folder / "stdout.txt"),
            ReadFile(folder / "stderr.txt")};
}

Outcome RunScript(const fs::path& script, const fs::path& folder)
{
    return RunGame({"--script", script.string()}, folder);
}

/** The last lines of a run's standard error: the script's report, after the game's log. */
std::string Tail(const std::string& text)
{
    // The comparison keeps the unsigned subtraction from wrapping: 5000 characters start at 3000,
    // and 1500 start at 0.
    const size_t from = text.size() > 2000 ? text.size() - 2000 : 0;
    return text.substr(from);
}

// The parameter is the file name of a script, not its path; the test puts the journeys folder in
// front of it.
class JourneyTest : public testing::TestWithParam<std::string>
{
};

TEST_P(JourneyTest, RunsToItsEnd)
{
    // Each journey gets an empty folder and so a first start, which keeps journeys independent of
    // the order they run in.
    EngineTests::TempFolder folder;
    const fs::path script = fs::path(WORDFRAME_JOURNEYS) / GetParam();
    const Outcome outcome = RunScript(script, folder.Path());
    EXPECT_EQ(outcome.Status, 0) << Tail(outcome.Errors);
}

// Scripts are found by listing the folder, so a new .txt file there becomes a test with no change
// here.
std::vector<std::string> Journeys()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(WORDFRAME_JOURNEYS))
        if (entry.path().extension() == ".txt")
            names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order; sorting keeps the order of the tests the same
    // on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Scripts, JourneyTest, testing::ValuesIn(Journeys()), [](const auto& info) {
    // GoogleTest accepts only letters, digits and underscores in a test name, so a-b.txt becomes
    // a_b. Names must also be unique, so two scripts may not differ only in a hyphen against an
    // underscore.
    std::string name = fs::path(info.param).stem().string();
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

TEST(ScriptedRunTest, TheSameScriptGivesTheSameDumpAndFrame)
{
    EngineTests::TempFolder first, second;
    // The script lies in the first folder, yet both runs use it: its output names are relative and
    // so land in the current folder of each run.
    const fs::path script = fs::path(first.Path()) / "repeat.txt";
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the game opens it.
    std::ofstream(script) << "wait 2\ntap AcceptButton\nwait 1\ndump state.json\nshot frame.png\n";
    for (const EngineTests::TempFolder* folder : {&first, &second})
    {
        const Outcome outcome = RunScript(script, folder->Path());
        ASSERT_EQ(outcome.Status, 0) << Tail(outcome.Errors);
    }
    // The store holds the moment the master file came, which the loopback server's timing sets; the rest
    // is the same.
    const auto withoutStore = [](const fs::path& path) {
        // An ordered_json keeps the keys as the file has them, so comparing the two texts also
        // compares the order of the keys.
        nlohmann::ordered_json dump = nlohmann::ordered_json::parse(ReadFile(path));
        EXPECT_EQ(dump["store"]["gdprconsent"], 1) << dump.dump();
        dump.erase("store");
        return dump.dump(2);
    };
    const std::string dump = withoutStore(first / "state.json");
    // Shows that the dump describes a real game before the two are compared. The space after the
    // colon is the one that dump(2) writes.
    EXPECT_NE(dump.find("\"levelNumber\": 1"), std::string::npos) << dump;
    EXPECT_EQ(dump, withoutStore(second / "state.json"));
    const std::string frame = ReadFile(first / "frame.png");
    // Two missing frames would both read as empty and compare equal, so the size is checked first.
    EXPECT_GT(frame.size(), 1000u);
    EXPECT_EQ(frame, ReadFile(second / "frame.png"));
}

TEST(ScriptedRunTest, AFalseExpectExitsOneAndAFaultTwoNamingTheLine)
{
    // All cases share this folder and therefore one save. The last case needs the consent that the
    // case before it accepts, so the order of the table matters.
    EngineTests::TempFolder folder;
    const struct
    {
        const char* script;
        int status;
        const char* report;
    } cases[] = {
        {"wait 1\nexpect coins 99999\n", 1, "2: expected coins 99999, found 1000"},
        {"wait 1\nexpect popup Settings\n", 1, "2: expected popup Settings, found none"},
        {"wait 1\n\ntap NoSuchButton\n", 2, "3: no active object is named \"NoSuchButton\""},
        {"expect weather sunny\n", 2, "1: unknown expectation \"weather\""},
        {"wait 1\nsolve everything\n", 2, "2: solve takes nothing or \"all\", not \"everything\""},
        {"wait 1\njump\n", 2, "2: unknown command \"jump\""},
        {"wait 1\nexpect state /coins 5\n", 1, "2: expected /coins 5, found 1000"},
        {"wait 1\nexpect state /level/words/9/shown C__\n", 2,
         "2: the state holds nothing at \"/level/words/9/shown\""},
        {"wait 1\nexpect dump missing.json\n", 2, "2: the dump \"missing.json\" cannot be read"},
        {"wait 1\nexpect quit\n", 1, "2: expected the game to have quit, found it running"},
        {"wait 1\ndump /dev/full\n", 2, "2: the state could not be written to \"/dev/full\""},
        // After the first key the tutorial holds the keyboard until a box is tapped.
        {"wait 2\ntap AcceptButton\nwait 3\nsolve\n", 2,
         "4: the key \"O\" placed no letter: something holds the keyboard"},
        // The consent is accepted by now: the form is gone, and level 1 is in play.
        {"wait 1\ndump before.json\ntype c\nexpect dump before.json /level\n", 1,
         "4: expected /level as in before.json, found C__ at /level/words/0/shown where it held ___"},
    };
    for (const auto& c : cases)
    {
        const fs::path script = folder / "case.txt";
        std::ofstream(script) << c.script;
        const Outcome outcome = RunScript(script, folder.Path());
        EXPECT_EQ(outcome.Status, c.status) << c.script << Tail(outcome.Errors);
        // The report names the script by the path it was given, then the line: the path, a colon,
        // and "2: expected coins 99999, found 1000".
        EXPECT_NE(outcome.Errors.find(fmt::format("{}:{}", script.string(), c.report)), std::string::npos)
            << c.script << Tail(outcome.Errors);
    }
}

TEST(ScriptedRunTest, ListsTheNamesAScriptCanTapWithoutTouchingTheDataFolder)
{
    EngineTests::TempFolder folder;
    const Outcome outcome = RunGame({"--list-names"}, folder.Path());
    EXPECT_EQ(outcome.Status, 0) << Tail(outcome.Errors);
    EXPECT_NE(outcome.Output.find("canvas GDPRCanvas AcceptButton\n"), std::string::npos) << outcome.Output;
    // RunGame passes a data folder on every run, so its absence shows that listing the names did
    // not create it.
    EXPECT_FALSE(fs::exists(folder / "data"));
}

TEST(ExecutableTest, HelpPrintsEveryOptionAndExitsZeroWhereAnUnknownOptionExitsOne)
{
    EngineTests::TempFolder folder;
    const Outcome help = RunGame({"--help"}, folder.Path());
    EXPECT_EQ(help.Status, 0) << Tail(help.Errors);
    for (const char* option :
         {"--data-dir DIR", "--headless", "--size WxH", "--script FILE", "--fps", "--help"})
        EXPECT_NE(help.Output.find(option), std::string::npos) << option << "\n" << help.Output;
    EXPECT_FALSE(fs::exists(folder / "data"));

    const Outcome unknown = RunGame({"--fullscreen"}, folder.Path());
    EXPECT_EQ(unknown.Status, 1);
    // The usage text must follow the error directly, on standard error.
    EXPECT_NE(unknown.Errors.find("unknown option --fullscreen\nusage: wordframe"), std::string::npos)
        << unknown.Errors;
}

TEST(ExecutableTest, TheFrameTimeShowsOnlyWithFps)
{
    EngineTests::TempFolder folder;
    const fs::path script = folder / "fps.txt";
    // Headless frames are 1/60 s each: the smoothed time settles there within two seconds.
    std::ofstream(script) << "wait 2\nexpect text FPSDisplay/Label \"16.7 ms (60 fps)\"\n";
    // The expected label comes from 1000 ms / 60 = 16.67 ms, rounded to 16.7.
    const Outcome shown = RunGame({"--fps", "--script", script.string()}, folder.Path());
    EXPECT_EQ(shown.Status, 0) << Tail(shown.Errors);

    std::ofstream(script) << "wait 2\nexpect inactive FPSDisplay/Label\n";
    // Runs on the data folder the first run used, so it also shows that the option is not
    // remembered from one run to the next.
    const Outcome hidden = RunScript(script, folder.Path());
    EXPECT_EQ(hidden.Status, 0) << Tail(hidden.Errors);
}

} // namespace
