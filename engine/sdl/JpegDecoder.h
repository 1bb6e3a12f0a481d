// JpegDecoder.h
// Decodes a JPEG straight into a renderer's texture, at a scale of eighths of its size (libjpeg).
#pragma once

#include "engine/sdl/SdlHandles.h"

#include <cstdint>
#include <span>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine
{

/** Decodes photos into textures without a decoded copy beside them, and at the size they are drawn. */
class JpegDecoder final
{
public:
    /**
     * \returns the eighths of its size (1 to 8) at which a JPEG drawn at `scale` drawn pixels per
     *          picture pixel is decoded: the fewest that still give a pixel for each drawn one.
     */
    static int EighthsFor(float scale);
    /**
     * Decodes the JPEG `bytes` at `eighths` / 8 of its size (libjpeg's scaled decode, which averages the
     * pixels it leaves out) straight into a new static texture of `renderer` in `format`, a band of rows at
     * a time: no buffer the size of the picture is made beside the texture.
     * \returns the texture, or none with the reason in `failure` (a corrupt file, a colour space or a pixel
     *          format that has no direct decode).
     */
    static SdlHandle<SDL_Texture> Decode(SDL_Renderer* renderer, std::span<const uint8_t> bytes, int eighths,
                                         uint32_t format, std::string& failure);
};

} // namespace Engine
