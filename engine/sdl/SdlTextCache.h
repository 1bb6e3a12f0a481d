// SdlTextCache.h
// Rasterised texts kept as textures until their text or size changes.
#pragma once

#include "engine/sdl/SdlHandles.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine
{

class SdlFont;

/** A text drawn once into a white texture; colours and alpha modulate it when drawn. */
struct CachedText
{
    SdlHandle<SDL_Texture> Texture;
    int Width = 0;
    int Height = 0;
    int64_t LastUsedFrame = 0;
};

/**
 * The renderer's texts by font, pixel size and text. A lookup of a text already drawn allocates
 * nothing; a text not used for a while (it changed, or left the screen) is freed.
 */
class SdlTextCache final
{
public:
    explicit SdlTextCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    /** The texture of `text` in `font` at `size` pixels, rasterised on first use; none for empty text. */
    const CachedText* Get(const SdlFont& font, int size, std::string_view text, int64_t frame);
    /** Frees the texts not used since `frame` − `framesKept`. */
    void Evict(int64_t frame, int64_t framesKept);
    /** Frees every text: the render device lost their textures. */
    void Clear() { _texts.clear(); }
    size_t Count() const { return _texts.size(); }

private:
    struct KeyView
    {
        const SdlFont* Font;
        int Size;
        std::string_view Text;
    };
    struct Key
    {
        const SdlFont* Font;
        int Size;
        std::string Text;
        operator KeyView() const { return {Font, Size, Text}; }
    };
    struct Hash
    {
        using is_transparent = void;
        size_t operator()(const KeyView& key) const;
        size_t operator()(const Key& key) const { return (*this)(KeyView(key)); }
    };
    struct Equal
    {
        using is_transparent = void;
        bool operator()(const KeyView& a, const KeyView& b) const
        {
            return a.Font == b.Font && a.Size == b.Size && a.Text == b.Text;
        }
    };

    SDL_Renderer* _renderer;
    std::unordered_map<Key, CachedText, Hash, Equal> _texts;
};

} // namespace Engine
