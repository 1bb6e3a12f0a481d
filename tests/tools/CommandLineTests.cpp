// CommandLineTests.cpp
// The tools' command lines: the help, and each kind of bad argument named with the usage; and a
// failure that escapes a tool's work.
#include "tests/tools/TempFolder.h"
#include "tools/support/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{

// Checks the tools' shared command-line handling by calling it inside the test process. `Parse`
// sets up a CLI11 app with three options, captures both output streams around `ParseCommandLine`
// and returns the results as an `Outcome`, which the tests compare with the exit code and exact
// text they expect. The last test calls `RunTool` directly, once with work that throws and once
// with work that returns.
constexpr std::string_view Usage = "usage: tool [--root DIR] [--port PORT] [--quiet]\n";

struct Outcome
{
    // Empty when the arguments were accepted and the tool may go on; otherwise the code to exit
    // with, 0 after the help and 2 after a bad argument.
    std::optional<int> exitCode;
    std::string out;
    std::string err;
    std::string root;
    bool quiet = false;
};

Outcome Parse(std::vector<std::string> args)
{
    Outcome outcome;
    // The parser takes arguments as `main` does, with the program name first. It goes in before
    // the pointers are taken, because an insertion moves the strings and would leave pointers to
    // them dangling.
    args.insert(args.begin(), "tool");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    CLI::App app;
    app.add_option("--root", outcome.root);
    app.add_flag("--quiet", outcome.quiet);
    std::optional<std::string> port;
    app.add_option("--port", port);
    // GoogleTest allows one capture of a stream at a time, so both captures are ended below before
    // `Parse` can run again.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    outcome.exitCode =
        Tools::ParseCommandLine(app, "tool: bad argument", Usage, static_cast<int>(argv.size()), argv.data(),
                                [&]() -> std::optional<std::string> {
                                    // Stands in for a tool's own check on a value that CLI11
                                    // accepts: it returns the option to name in the error. With
                                    // 99999 that is `--port`; with 8765 or no port it is nothing.
                                    if (port && *port != "8765")
                                        return "--port";
                                    return std::nullopt;
                                });
    outcome.out = testing::internal::GetCapturedStdout();
    outcome.err = testing::internal::GetCapturedStderr();
    return outcome;
}

TEST(ToolCommandLine, OptionsReachTheirValues)
{
    const Outcome outcome = Parse({"--quiet", "--root", "tree", "--port", "8765"});
    EXPECT_EQ(outcome.exitCode, std::nullopt);
    EXPECT_EQ(outcome.root, "tree");
    EXPECT_TRUE(outcome.quiet);
    EXPECT_EQ(outcome.out + outcome.err, "");
}

TEST(ToolCommandLine, TheHelpAndEachBadArgumentStopTheToolWithTheirOwnLines)
{
    // The help goes to standard output, the errors to standard error. For `--quiet --root` the
    // option named is `--root`, which lacks its value.
    const struct
    {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
        std::string err;
    } cases[] = {
        {{"--help"}, 0, std::string(Usage), ""},
        {{"--root", "tree", "--help"}, 0, std::string(Usage), ""},
        {{"--bogus"}, 2, "", "tool: bad argument '--bogus'\n" + std::string(Usage)},
        {{"stray"}, 2, "", "tool: bad argument 'stray'\n" + std::string(Usage)},
        {{"--quiet", "--root"}, 2, "", "tool: bad argument '--root'\n" + std::string(Usage)},
        {{"--port", "99999"}, 2, "", "tool: bad argument '--port'\n" + std::string(Usage)},
    };
    for (const auto& c : cases)
    {
        const Outcome outcome = Parse(c.args);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.args[0];
        EXPECT_EQ(outcome.out, c.out) << c.args[0];
        EXPECT_EQ(outcome.err, c.err) << c.args[0];
    }
}

TEST(ToolRun, AFailureThatEscapesTheWorkIsNamedAndExitsOne)
{
    const Tools::Tests::TempFolder folder;
    const std::filesystem::path file = folder.Write("plain-file", "a file, not a folder");
    testing::internal::CaptureStderr();
    // Creating a folder inside a file fails as a destination on a full or read-only disk would.
    const int exitCode =
        Tools::RunTool("tool", [&] { return std::filesystem::create_directories(file / "out") ? 0 : 3; });
    const std::string err = testing::internal::GetCapturedStderr();
    // The 1 can only come from `RunTool`, as the work itself returns 0 or 3.
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(err.rfind("tool: ", 0), 0u) << err;
    EXPECT_NE(err.find("plain-file/out"), std::string::npos) << err;
    // Work that does not throw has its own return value passed through.
    EXPECT_EQ(Tools::RunTool("tool", [] { return 4; }), 4);
}

} // namespace
