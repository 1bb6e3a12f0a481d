// main.cpp
// The level checker's command line: one line per problem, then a summary.
#include "tools/levelcheck/LevelCheck.h"

#include "engine/core/Log.h"
#include "engine/sdl/SdlBackends.h"

#include <fmt/core.h>
#include <spdlog/logger.h>

#include <string_view>

namespace
{

constexpr std::string_view Usage = R"(usage: levelcheck [--no-photos] [PATH...]
Checks level files and their photos; PATH is a level file or a folder, whose "Levels",
"levels" and "daily" folders are searched for level files (default: assets content-src).
Prints one line per problem or warning, naming the file, the language and the word, then a
summary, and exits with 1 when it found a problem (warnings alone do not fail).
  --no-photos   check the level files alone, for levels whose photos are not chosen yet
  --help        print this help
)";

} // namespace

int main(int argc, char** argv)
{
    Engine::SdlBackends::Install();
    Engine::Log::Logger().sinks().clear(); // the game's parse failures come back as problem lines
    std::vector<std::filesystem::path> paths;
    bool withPhotos = true;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view argument = argv[i];
        if (argument == "--help")
        {
            fmt::print("{}", Usage);
            return 0;
        }
        if (argument == "--no-photos")
        {
            withPhotos = false;
            continue;
        }
        if (argument.starts_with("-"))
        {
            fmt::print(stderr, "levelcheck: unknown option '{}'\n{}", argument, Usage);
            return 2;
        }
        paths.emplace_back(argument);
    }
    if (paths.empty())
        paths = {"assets", "content-src"};
    const auto files = Tools::LevelCheck::FindLevelFiles(paths);
    size_t problemCount = 0;
    size_t warningCount = 0;
    for (const auto& file : files)
        for (const auto& problem : Tools::LevelCheck::CheckFile(file, withPhotos))
        {
            fmt::print("{}\n", problem.ToString());
            ++(problem.Warning ? warningCount : problemCount);
        }
    fmt::print("levelcheck: {} level files checked, {} problems found, {} warnings\n", files.size(),
               problemCount, warningCount);
    return problemCount > 0 || files.empty() ? 1 : 0;
}
