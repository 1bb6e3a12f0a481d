// PersistentData.cpp
// Picks the persistent data folder and makes sure it exists.
#include "engine/platform/PersistentData.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlatformBackend.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <utility>

namespace Engine
{

namespace
{

// Works out the data folder afresh at every look-up: the choice, the trimming of separators and
// the creation all run again, so an override takes effect from the next call. A folder that cannot
// be created is logged, yet its path is still returned.
std::string& OverriddenPath()
{
    static std::string path;
    return path;
}

std::string ChoosePath()
{
    if (!OverriddenPath().empty())
        return OverriddenPath();
    // A variable set to an empty string counts as unset.
    if (const char* fromEnvironment = std::getenv("WORDFRAME_DATA_DIR"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return PlatformBackend::Current().PrefPath();
}

// Every look-up of the folder meets the same fault: the player's log names it once.
void ReportUnusableFolder(const std::string& path)
{
    static std::mutex guard;
    static std::string reported;
    const std::lock_guard lock(guard);
    // Only the last reported path is remembered, so failures of A, A, B, A log three lines.
    if (std::exchange(reported, path) == path)
        return;
    std::error_code error;
    Log::Error(std::filesystem::exists(path, error)
                   ? fmt::format("[PersistentData] The data folder {0} is a file, not a folder; nothing is "
                                 "saved or downloaded until it is moved away",
                                 path)
                   : fmt::format("[PersistentData] Could not create the data folder {0}; nothing is saved or "
                                 "downloaded",
                                 path));
}

} // namespace

std::string PersistentData::Path()
{
    std::string path = ChoosePath();
    // Stopping at one character preserves a root folder: with "/" as separator, "/" stays and
    // "/data//" becomes "/data".
    while (path.size() > 1 && path.back() == std::filesystem::path::preferred_separator)
        path.pop_back();
    if (!Files::CreateDirectory(path))
        ReportUnusableFolder(path);
    return path;
}

void PersistentData::SetPath(std::string path)
{
    OverriddenPath() = std::move(path);
}

} // namespace Engine
