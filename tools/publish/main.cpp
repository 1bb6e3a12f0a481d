// main.cpp
// The publisher's command line: builds the content server's tree, or names what stops it.
#include "tools/publish/Publisher.h"
#include "tools/support/CommandLine.h"

#include "engine/core/Log.h"
#include "engine/sdl/SdlBackends.h"

#include <fmt/core.h>
#include <spdlog/logger.h>

#include <optional>
#include <string_view>

namespace
{

// The default folders are repeated from Options, so a change to one needs the same change in the
// other.
constexpr std::string_view Usage = R"(usage: publish [--sources DIR] [--out DIR] [--packed DIR]
Checks the content sources and builds the content server's tree from them: DIR/tarnisk/... under
the --out folder (default build/content), replacing the tree published before. Nothing is
written when a source has a problem; each problem is printed on a line of its own.
  --sources DIR   levels/<n>.json, levels/photos/<n>.jpg, daily/<name>.json and
                  daily/photos/<name>.jpg (default content-src)
  --out DIR       where the tree goes (default build/content)
  --packed DIR    the game's packed levels (e.g. assets/Levels): the published levels must
                  continue right after them
  --help          print this help
)";

// The initial values are the defaults: parsing overwrites a member only when its option is given.
struct Options
{
    std::filesystem::path Sources = "content-src";
    std::filesystem::path Out = "build/content";
    // Stays empty without --packed, and then the number of the first published level is not
    // checked, though gaps between levels still are.
    std::optional<std::filesystem::path> Packed;
};

// Fills `options`; returns the exit code when the program should stop here.
std::optional<int> ParseArguments(int argc, char** argv, Options& options)
{
    CLI::App app;
    // The options are bound by reference, so the Options object must outlive the parsing and is
    // filled in place.
    app.add_option("--sources", options.Sources);
    app.add_option("--out", options.Out);
    app.add_option("--packed", options.Packed);
    return Tools::ParseCommandLine(app, "publish: bad argument", Usage, argc, argv);
}

// Returns 0 only after a tree was published. Problems in the sources and failures to write both
// end in 1.
int Run(int argc, char** argv)
{
    Engine::SdlBackends::Install();
    Engine::Log::Logger().sinks().clear(); // what is wrong is printed as problem lines, not logged
    Options options;
    // A value here ends the run before anything is read or written.
    if (const auto exitCode = ParseArguments(argc, argv, options))
        return *exitCode;
    const auto result = Tools::Publisher::Publish(options.Sources, options.Out, options.Packed);
    for (const auto& problem : result.Problems)
        fmt::print("{}\n", problem.ToString());
    // A failed write arrives here as a problem too, so this one test covers both kinds of failure.
    if (!result.Problems.empty())
    {
        fmt::print("publish: {} problems found, nothing published\n", result.Problems.size());
        return 1;
    }
    // The days are the 366 calendar keys, however few daily levels there are: 30 levels are still
    // reported on 366 days. The folder name repeats the one WriteTree uses and has to stay the
    // same as it.
    fmt::print("publish: levels {} to {} and {} daily levels on {} days published to {}\n", result.FirstLevel,
               result.MaxLevel, result.DailyLevelCount, Tools::Publisher::DailyKeys().size(),
               (options.Out / "tarnisk").string());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The arguments are captured by reference, which holds because they live in main until RunTool
    // returns. Its result is the exit code of the process.
    return Tools::RunTool("publish", [&] { return Run(argc, argv); });
}
