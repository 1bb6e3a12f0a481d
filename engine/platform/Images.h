// Images.h
// Decoding picture bytes into textures through the installed back-end, telling whole files and
// reading the size a picture's header claims.
#pragma once

#include "engine/core/Vector2Int.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace Engine
{

class Texture;

/** The image decoding the game and the engine use, whatever back-end does it. */
class Images final
{
public:
    /**
     * The longest side a picture may claim. Decoding takes four bytes a pixel and its time grows
     * with the area, so a header claiming 20,000 px a side would freeze the game and need gigabytes:
     * every reader of outside pictures refuses such a header before any pixel is decoded.
     */
    static constexpr int MaxSide = 4096;

    /**
     * Decodes `bytes` as a JPEG or PNG picture.
     * \returns the texture with the picture's size and RGBA pixels, or none when the bytes are
     *          not a picture of either format, its header claims more than `MaxSide` pixels a side
     *          (checked before decoding) or no decoder is installed (nothing is logged).
     */
    static std::shared_ptr<Texture> Decode(std::span<const uint8_t> bytes);
    /**
     * The picture of the file `path`, whose bytes are `bytes`: a JPEG (a photo) stays in its file,
     * which the renderer decodes straight into its upload at the size it is drawn, so that no copy of
     * its pixels is held beside the upload; a PNG is decoded now, as by `Decode`.
     * \returns none as `Decode` does.
     */
    static std::shared_ptr<Texture> Load(const std::string& path, std::span<const uint8_t> bytes);
    /**
     * Tells whether `bytes` hold a whole JPEG or PNG file without decoding it: far cheaper than
     * `Decode`, which accepts a JPEG cut short and fills in the missing rows. A JPEG's segments are
     * walked through every scan (a progressive JPEG has many) to its end-of-image marker, a PNG's
     * chunks to IEND; bytes after that end are allowed, as every decoder ignores them.
     * \returns false for anything else: an error page, an empty or truncated body.
     */
    static bool IsWhole(std::span<const uint8_t> bytes);
    /**
     * The width and height a JPEG's frame header or a PNG's IHDR chunk claims, read without
     * decoding. \returns none when `bytes` have no such header.
     */
    static std::optional<Vector2Int> HeaderSize(std::span<const uint8_t> bytes);
    /** \returns whether the header claims a size of 1 to `MaxSide` pixels on both sides. */
    static bool HasSaneSize(std::span<const uint8_t> bytes);
};

} // namespace Engine
