// ImageDecoder.h
// Decodes JPEG and PNG bytes into textures, and writes RGBA pixels as PNG files (SDL2_image).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Engine
{

class Texture;

/** Turns the bytes of a JPEG or PNG picture into a texture of its size. */
class ImageDecoder final
{
public:
    /**
     * Decodes `bytes` as a JPEG or PNG picture.
     * \returns the texture with the picture's size and RGBA pixels, or none when the bytes are
     *          not a picture of either format (nothing is logged: callers decide).
     */
    static std::shared_ptr<Texture> Decode(std::span<const uint8_t> bytes);
    /**
     * Writes `width` x `height` RGBA pixels (top row first) as the PNG file `path`.
     * \returns whether it was written; a failure is logged with SDL's reason.
     */
    static bool SavePng(int width, int height, std::span<const uint8_t> rgbaPixels, const std::string& path);
};

} // namespace Engine
