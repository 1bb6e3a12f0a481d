// ImageDecoder.h
// Decodes JPEG and PNG bytes into textures (SDL2_image).
#pragma once

#include <cstdint>
#include <memory>
#include <span>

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
};

} // namespace Engine
