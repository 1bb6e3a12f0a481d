// main.cpp
// The level checker's command line: one line per problem, then a summary.
#include "tools/levelcheck/LevelCheck.h"
#include "tools/levelcheck/Variety.h"
#include "tools/publish/Publisher.h"
#include "tools/support/CommandLine.h"

#include "engine/core/Log.h"
#include "engine/sdl/SdlBackends.h"

#include <fmt/core.h>
#include <spdlog/logger.h>

#include <string_view>

namespace
{

// The default folders named here are set in Run, so the two have to be changed together.
constexpr std::string_view Usage = R"(usage: levelcheck [--no-photos] [PATH...]
Checks level files and their photos; PATH is a level file or a folder, whose "Levels",
"levels" and "daily" folders, and a published tree's "data" folders (photos in "img" beside
them), are searched for level files (default: assets content-src). Each level must first pass
the playability rule the game applies to every download ("not playable: " lines), then the
authoring rules of shipped levels. Prints one line per problem or warning, naming the file,
the language and the word, then each pool's most frequent words and the warnings on variety (a
word in too many levels, on two days in a row, inside another word of its level, or long too
early), then a summary, and exits with 1 when it found a problem (warnings alone do not fail).
  --no-photos   check the level files alone, for levels whose photos are not chosen yet
  --help        print this help
)";

// Prints the problems file by file, then the variety lines, then the summary, and returns the exit
// code.
int Run(int argc, char** argv)
{
    Engine::SdlBackends::Install();
    Engine::Log::Logger().sinks().clear(); // what is wrong is printed as problem lines, not logged
    std::vector<std::filesystem::path> paths;
    bool withoutPhotos = false;
    CLI::App app;
    app.add_flag("--no-photos", withoutPhotos);
    app.add_option("paths", paths);
    // A value means the command line has already settled the outcome and is the exit code; without
    // one the run goes on.
    if (const auto exitCode = Tools::ParseCommandLine(app, "levelcheck: unknown option", Usage, argc, argv))
        return *exitCode;
    const bool withPhotos = !withoutPhotos;
    // Filled in after parsing, so paths given by the user replace the defaults instead of being
    // added to them. Both are relative to the working directory.
    if (paths.empty())
        paths = {"assets", "content-src"};
    const auto files = Tools::LevelCheck::FindLevelFiles(paths);
    size_t problemCount = 0;
    size_t warningCount = 0;
    for (const auto& file : files)
        for (const auto& problem : Tools::LevelCheck::CheckFile(file, withPhotos))
        {
            fmt::print("{}\n", problem.ToString());
            // The conditional picks the counter itself, so a single increment serves both. Only
            // problemCount affects the exit code.
            ++(problem.Warning ? warningCount : problemCount);
        }
    // Uses the publisher's own keys and calendar rule, so both tools spread a pool over the year
    // in the same way. Without daily files the calendar is empty and the neighbouring-day check
    // does nothing.
    const auto variety =
        Tools::Variety::Check(files, Tools::Publisher::DailyKeys(),
                              Tools::Publisher::DailyCalendar(Tools::Variety::DailyPool(files)));
    for (const auto& line : variety.Frequencies)
        fmt::print("{}\n", line);
    for (const auto& warning : variety.Warnings)
        fmt::print("{}\n", warning.ToString());
    // Variety findings are added to the warnings alone, so repeated words never make the run fail.
    warningCount += variety.Warnings.size();
    fmt::print("levelcheck: {} level files checked, {} problems found, {} warnings\n", files.size(),
               problemCount, warningCount);
    // The condition groups as (problems or no files) ? 1 : 0. Finding no level files counts as a
    // failure, so a path that leads to nothing does not pass as a good result.
    return problemCount > 0 || files.empty() ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    return Tools::RunTool("levelcheck", [&] { return Run(argc, argv); });
}
