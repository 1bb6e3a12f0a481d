// SdlTextCache.cpp
// Rasterising texts on first use and freeing the ones no longer drawn.
#include "engine/sdl/SdlTextCache.h"

#include "engine/core/Log.h"
#include "engine/sdl/SdlFont.h"

#include <SDL.h>

#include <fmt/format.h>
#include <functional>

namespace Engine
{

// Finds rasterised texts by font address, size and characters, and draws and uploads one only on a
// miss. Hits and new entries are stamped with the caller's frame number, which eviction compares
// later. Returned pointers point into the map, so they hold until their entry is erased.
size_t SdlTextCache::Hash::operator()(const KeyView& key) const
{
    const size_t text = std::hash<std::string_view>()(key.Text);
    const size_t font = std::hash<const void*>()(key.Font);
    return text ^ (font * 31 + static_cast<size_t>(key.Size) * 0x9E3779B97F4A7C15ull);
}

const CachedText* SdlTextCache::Get(const SdlFont& font, int size, std::string_view text, int64_t frame)
{
    if (text.empty())
        return nullptr;
    if (const auto found = _texts.find(KeyView{&font, size, text}); found != _texts.end())
    {
        found->second.LastUsedFrame = frame;
        return &found->second;
    }
    const SdlHandle<SDL_Surface> surface = font.Render(text, size);
    if (!surface)
        return nullptr;
    // A failed upload returns before anything is stored, so the next request for this text tries
    // again.
    CachedText cached{SdlHandle<SDL_Texture>(SDL_CreateTextureFromSurface(_renderer, surface.get())),
                      surface->w, surface->h, frame};
    if (!cached.Texture)
    {
        Log::Error(fmt::format("[SdlRenderer] Could not upload a text: {}", SDL_GetError()));
        return nullptr;
    }
    SDL_SetTextureBlendMode(cached.Texture.get(), SDL_BLENDMODE_BLEND);
    // Only a new entry copies the characters, since the caller's view may not outlive this call.
    return &_texts.emplace(Key{&font, size, std::string(text)}, std::move(cached)).first->second;
}

void SdlTextCache::Evict(int64_t frame, int64_t framesKept)
{
    for (auto at = _texts.begin(); at != _texts.end();)
    {
        // With `frame` 100 and `framesKept` 60, a text last used in frame 40 stays and one from 39
        // goes.
        if (at->second.LastUsedFrame + framesKept >= frame)
        {
            ++at;
            continue;
        }
        at = _texts.erase(at);
    }
}

} // namespace Engine
