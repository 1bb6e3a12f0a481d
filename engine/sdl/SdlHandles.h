// SdlHandles.h
// SDL's objects owned by std::unique_ptr, each freed by the call SDL pairs with its creation.
#pragma once

#include <memory>

struct SDL_RWops;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct _TTF_Font;

namespace Engine
{

/** Frees whichever of SDL's objects it is handed; overloads keep each kind to its own call. */
struct SdlDeleter
{
    void operator()(SDL_RWops* source) const;
    void operator()(SDL_Renderer* renderer) const;
    void operator()(SDL_Surface* surface) const;
    void operator()(SDL_Texture* texture) const;
    void operator()(SDL_Window* window) const;
    void operator()(_TTF_Font* font) const;
};

template <typename T> using SdlHandle = std::unique_ptr<T, SdlDeleter>;

/** Memory SDL allocated for the caller (strings, lists, file contents), given back with SDL_free. */
struct SdlFree
{
    void operator()(void* memory) const;
};

template <typename T> using SdlMemory = std::unique_ptr<T, SdlFree>;

} // namespace Engine
