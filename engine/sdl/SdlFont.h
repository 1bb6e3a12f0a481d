// SdlFont.h
// A TrueType typeface measured and rasterised with SDL2_ttf (HarfBuzz shaping).
#pragma once

#include "engine/sdl/SdlHandles.h"
#include "engine/ui/IFont.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;
struct SDL_Surface;

namespace Engine
{

/**
 * One typeface loaded from a TrueType file. SDL2_ttf opens a face per pixel size; this keeps each
 * size it was asked for, so that measuring and rasterising an unchanged text allocates nothing.
 * A size is in pixels (SDL2_ttf's points at 72 dpi).
 */
class SdlFont final : public IFont
{
public:
    /**
     * Reads the font file at `path` (a packed resource: on Android the APK's assets).
     * \returns the font, or none with an error line when the file is missing or is no font.
     */
    static std::unique_ptr<SdlFont> Load(const std::string& path);
    ~SdlFont() override;
    SdlFont(const SdlFont&) = delete;
    SdlFont& operator=(const SdlFont&) = delete;

    float MeasureWidth(std::string_view text, int size) const override;
    float LineHeight(int size) const override;

    /** The face at `size` pixels (at least 1), opened on first use; none if SDL2_ttf fails. */
    _TTF_Font* Face(int size) const;
    /**
     * Rasterises `text` at `size` pixels in white on transparent, so that one picture serves
     * every colour. \returns the surface (the caller frees it), or none for empty text.
     */
    SdlHandle<SDL_Surface> Render(std::string_view text, int size) const;

private:
    explicit SdlFont(std::vector<uint8_t> fileBytes);
    /** `text` as a C string, in a buffer that keeps its capacity. */
    const char* Terminated(std::string_view text) const;

    struct SizedFace
    {
        int Size;
        SdlHandle<_TTF_Font> Face;
    };

    std::vector<uint8_t> _fileBytes; // SDL2_ttf reads the faces from these bytes while they live
    mutable std::vector<SizedFace> _faces;
    mutable std::string _terminated;
};

} // namespace Engine
