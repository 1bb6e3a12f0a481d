// SdlPaths.cpp
// SDL's pref path, named after the maker and the game, and its base path.
#include "engine/sdl/SdlPaths.h"

#include "engine/core/Log.h"
#include "engine/sdl/SdlHandles.h"

#include <SDL.h>

#include <fmt/format.h>

namespace Engine
{

namespace
{

std::string TakeSdlString(char* text)
{
    const SdlMemory<char> owned(text);
    return std::string(owned.get());
}

} // namespace

std::string SdlPaths::PrefPath()
{
    char* path = SDL_GetPrefPath("VantorelLab", "Wordframe");
    if (path == nullptr)
    {
        Log::Error(fmt::format("[PersistentData] The platform has no data folder: {0}", SDL_GetError()));
        return ".";
    }
    return TakeSdlString(path);
}

std::string SdlPaths::BasePath()
{
    // The executable's folder stays where it is: asked once, not at every resource (each asking reads
    // the process's link to its executable).
    static const std::string base = [] {
        char* path = SDL_GetBasePath();
        return path ? TakeSdlString(path) : std::string(".");
    }();
    return base;
}

} // namespace Engine
