// FloorAssets.h
// Where a floor program finds the game's assets: the link to them beside the program.
#pragma once

#include <SDL.h>

#include <string>

namespace Floor
{

inline std::string AssetPath(const std::string& name)
{
    char* base = SDL_GetBasePath();
    std::string path = std::string(base ? base : "./") + "assets/" + name;
    SDL_free(base);
    return path;
}

} // namespace Floor
