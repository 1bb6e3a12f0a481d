// SdlFont.cpp
// Faces per size over one font file, measured and rasterised by SDL2_ttf.
#include "engine/sdl/SdlFont.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fmt/format.h>

namespace Engine
{

// Reads a whole font file into memory and opens SDL2_ttf faces over those bytes, one per pixel
// size. Load proves the data by opening size 16, which stays cached. Measuring and rendering then
// ask Face for the size and Terminated for a C string. Both change mutable members inside const
// methods without a lock, so one font must not be used from two threads at once.
std::unique_ptr<SdlFont> SdlFont::Load(const std::string& path)
{
    size_t size = 0;
    const SdlMemory<void> data(SDL_LoadFile(path.c_str(), &size));
    if (!data)
    {
        Log::Error(fmt::format("[SdlFont] Could not read the font {}: {}", path, SDL_GetError()));
        return nullptr;
    }
    const auto* bytes = static_cast<const uint8_t*>(data.get());
    std::vector<uint8_t> fileBytes(bytes, bytes + size);

    if (TTF_Init() != 0)
    {
        Log::Error(fmt::format("[SdlFont] Could not start SDL2_ttf: {}", TTF_GetError()));
        return nullptr;
    }
    // From here the font answers for the TTF_Init above: its destructor calls TTF_Quit, also when
    // the check below fails.
    std::unique_ptr<SdlFont> font(new SdlFont(std::move(fileBytes)));
    if (!font->Face(16))
    {
        Log::Error(fmt::format("[SdlFont] {} is not a font SDL2_ttf can read: {}", path, TTF_GetError()));
        return nullptr;
    }
    return font;
}

SdlFont::SdlFont(std::vector<uint8_t> fileBytes) : _fileBytes(std::move(fileBytes))
{
    _terminated.reserve(256);
}

SdlFont::~SdlFont()
{
    // The faces close before SDL2_ttf stops.
    _faces.clear();
    // SDL2_ttf counts its TTF_Init calls, so other loaded fonts keep it running.
    TTF_Quit();
}

TTF_Font* SdlFont::Face(int size) const
{
    size = std::max(size, 1);
    for (const SizedFace& face : _faces)
        if (face.Size == size)
            return face.Face.get();
    SDL_RWops* stream = SDL_RWFromConstMem(_fileBytes.data(), static_cast<int>(_fileBytes.size()));
    TTF_Font* face = TTF_OpenFontRW(stream, 1, size);
    if (!face)
        return nullptr;
    // Light hinting snaps only the heights to the pixel grid: the glyphs keep their shapes, and measuring a
    // text no longer runs the font's TrueType programs, which cost the start-up milliseconds. Measuring and
    // drawing share the face, so both see the same advances.
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    _faces.push_back({size, SdlHandle<_TTF_Font>(face)});
    return face;
}

const char* SdlFont::Terminated(std::string_view text) const
{
    _terminated.assign(text);
    // The pointer holds only until the next call, which overwrites the buffer.
    return _terminated.c_str();
}

float SdlFont::MeasureWidth(std::string_view text, int size) const
{
    TTF_Font* face = Face(size);
    int width = 0;
    if (!face || text.empty() || TTF_SizeUTF8(face, Terminated(text), &width, nullptr) != 0)
        return 0;
    return static_cast<float>(width);
}

float SdlFont::LineHeight(int size) const
{
    TTF_Font* face = Face(size);
    return face ? static_cast<float>(TTF_FontLineSkip(face)) : static_cast<float>(size);
}

SdlHandle<SDL_Surface> SdlFont::Render(std::string_view text, int size) const
{
    TTF_Font* face = Face(size);
    if (!face || text.empty())
        return nullptr;
    SdlHandle<SDL_Surface> surface(
        TTF_RenderUTF8_Blended(face, Terminated(text), SDL_Color{255, 255, 255, 255}));
    if (!surface)
        Log::Error(fmt::format("[SdlFont] Could not render a text: {}", TTF_GetError()));
    return surface;
}

} // namespace Engine
