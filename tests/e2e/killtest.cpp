// killtest.cpp
// `./run killtest [N]`: the real game killed N times (default 1,000), mostly inside its saves, and the
// figures of what came back.
#include "tests/e2e/KillTester.h"
#include "tools/support/CommandLine.h"

#include <fmt/core.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace
{

// Runs one kill test from the command line: parses the options, makes a private temporary folder,
// hands both to `RunKillTest` and turns the figures into an exit code. The folder is removed only
// after a run without failures.
constexpr std::string_view Usage = R"(usage: killtest --game PATH [--seed S] [N]
Plays the game at PATH headless on data folders of a temporary folder, pausing (which saves) after
every step, and kills it with SIGKILL N times (default 1000), mostly inside a pause; after each kill
the next start must read back the state of the last pause that returned or of the one under way.
Prints each failure and the figures; exits with 1 when something failed (the failed runs' files
are then kept and named).
  --game PATH   the game's executable (its packed assets beside it)
  --seed S      the seed of the test's own choices (default 1)
  --help        print this help
)";

} // namespace

int main(int argc, char** argv)
{
    // Options that are not given keep the initial values of this struct, so the defaults quoted in
    // `Usage` have to be kept in step with it.
    EndToEnd::KillTestOptions options;
    std::string game;
    CLI::App app;
    app.add_option("--game", game);
    app.add_option("--seed", options.Seed);
    app.add_option("kills", options.Kills);
    if (const auto exitCode = Tools::ParseCommandLine(app, "killtest: bad argument", Usage, argc, argv, [&] {
            if (game.empty())
                return std::optional<std::string>("--game");
            // The text returned here names the offending argument; `nullopt` lets the run go on. A
            // count of 0 comes back as "0".
            if (options.Kills < 1)
                return std::optional<std::string>(std::to_string(options.Kills));
            return std::optional<std::string>();
        }))
        return *exitCode;
    options.Game = std::filesystem::absolute(game);
    // `mkdtemp` overwrites the six X in place, so the pattern must be a writable string and holds
    // the real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "wordframe-killtest-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
    {
        fmt::print(stderr, "killtest: no temporary folder\n");
        return 2;
    }
    options.Work = pattern;
    options.Report = [](const std::string& line) { fmt::print("{}\n", line); };
    const EndToEnd::KillTestFigures figures = EndToEnd::RunKillTest(options);
    fmt::print("{}", EndToEnd::Summary(figures));
    if (figures.Failures > 0)
    {
        fmt::print("the failed runs are kept in {}\n", options.Work.string());
        return 1;
    }
    std::filesystem::remove_all(options.Work);
    return 0;
}
