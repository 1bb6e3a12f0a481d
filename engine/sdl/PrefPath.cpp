// PrefPath.cpp
// SDL's pref path, named after the maker and the game.
#include "engine/sdl/PrefPath.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <fmt/format.h>

namespace Engine
{

std::string PrefPath::Get()
{
    char* path = SDL_GetPrefPath("VantorelLab", "Wordframe");
    if (path == nullptr)
    {
        Log::Error(fmt::format("[PersistentData] The platform has no data folder: {0}", SDL_GetError()));
        return ".";
    }
    std::string result(path);
    SDL_free(path);
    return result;
}

} // namespace Engine
