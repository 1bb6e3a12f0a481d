// Images.h
// Decoding picture bytes into textures through the installed back-end, and telling whole files.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace Engine
{

class Texture;

/** The image decoding the game and the engine use, whatever back-end does it. */
class Images final
{
public:
    /**
     * Decodes `bytes` as a JPEG or PNG picture.
     * \returns the texture with the picture's size and RGBA pixels, or none when the bytes are
     *          not a picture of either format or no decoder is installed (nothing is logged).
     */
    static std::shared_ptr<Texture> Decode(std::span<const uint8_t> bytes);
    /**
     * Tells whether `bytes` hold a whole JPEG or PNG file, from its signature to its end marker
     * (a JPEG's EOI, a PNG's IEND chunk), without decoding it: far cheaper than `Decode`, which
     * accepts a JPEG cut short and fills in the missing rows.
     * \returns false for anything else: an error page, an empty or truncated body.
     */
    static bool IsWhole(std::span<const uint8_t> bytes);
};

} // namespace Engine
