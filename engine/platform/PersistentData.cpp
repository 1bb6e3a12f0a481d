// PersistentData.cpp
// Picks the persistent data folder and makes sure it exists.
#include "engine/platform/PersistentData.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlatformBackend.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>

namespace Engine
{

namespace
{

// Chooses the data folder from three sources in order, trims it and creates it. Path repeats the
// whole choice on each call, so a new SetPath counts from the next call on.
std::string& OverriddenPath()
{
    static std::string path;
    return path;
}

std::string ChoosePath()
{
    if (!OverriddenPath().empty())
        return OverriddenPath();
    // A variable that is set but empty counts as unset.
    if (const char* fromEnvironment = std::getenv("WORDFRAME_DATA_DIR"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return PlatformBackend::Current().PrefPath();
}

} // namespace

std::string PersistentData::Path()
{
    std::string path = ChoosePath();
    // The size test keeps a lone root: with '/' as separator, "/data//" becomes "/data" but "/"
    // stays.
    while (path.size() > 1 && path.back() == std::filesystem::path::preferred_separator)
        path.pop_back();
    // A failure is only logged; the caller still gets the path.
    if (!Files::CreateDirectory(path))
        Log::Error(fmt::format("[PersistentData] Could not create the data folder {0}", path));
    return path;
}

void PersistentData::SetPath(std::string path)
{
    OverriddenPath() = std::move(path);
}

} // namespace Engine
