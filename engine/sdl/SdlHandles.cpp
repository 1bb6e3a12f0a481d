// SdlHandles.cpp
// The SDL calls that free each kind of object.
#include "engine/sdl/SdlHandles.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace Engine
{

// Each overload hands its pointer to the matching SDL or SDL2_ttf call; std::unique_ptr picks it
// by pointer type and skips null.
void SdlDeleter::operator()(SDL_RWops* source) const
{
    SDL_RWclose(source);
}

void SdlDeleter::operator()(SDL_Renderer* renderer) const
{
    // This also frees the renderer's textures, so a texture handle must be reset or released
    // before it.
    SDL_DestroyRenderer(renderer);
}

void SdlDeleter::operator()(SDL_Surface* surface) const
{
    SDL_FreeSurface(surface);
}

void SdlDeleter::operator()(SDL_Texture* texture) const
{
    SDL_DestroyTexture(texture);
}

void SdlDeleter::operator()(SDL_Window* window) const
{
    SDL_DestroyWindow(window);
}

void SdlDeleter::operator()(_TTF_Font* font) const
{
    TTF_CloseFont(font);
}

void SdlFree::operator()(void* memory) const
{
    SDL_free(memory);
}

} // namespace Engine
