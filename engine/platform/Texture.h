// Texture.h
// Decoded RGBA pixels and their size, decoded at once or when first drawn, or a picture left in its file;
// the renderer uploads them on first draw.
#pragma once

#include "engine/core/Revision.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine
{

/**
 * An image decoded into memory: `Width() * Height()` RGBA pixels of 8 bits per channel, the top
 * row first, decoded at once or when they are first needed; or a JPEG left in its file, which the renderer
 * decodes straight into its upload (at the size it is drawn) and decodes again whenever it loses the
 * upload, so that the picture is held once. The renderer keeps its upload in the texture's upload slot,
 * so that destroying the texture drops the upload with the pixels.
 * \sa Images, Sprite
 */
class Texture final
{
public:
    /** What makes a waiting texture's pixels: a decoded texture, or none (having logged why) when it cannot.
     */
    using Decoder = std::function<std::shared_ptr<Texture>()>;

    Texture(int width, int height, std::vector<uint8_t> rgbaPixels)
        : _width(width), _height(height), _pixels(std::move(rgbaPixels)), _revision(NextRevision())
    {
    }
    /** The JPEG file `path`, whose header claims `width` x `height` pixels; no pixels are kept. */
    Texture(int width, int height, std::string path)
        : _width(width), _height(height), _path(std::move(path)), _revision(NextRevision())
    {
    }
    /**
     * A texture of `width` x `height` whose pixels `decode` makes on the first `Load`, so that a picture
     * costs neither time nor memory until it is drawn.
     */
    Texture(int width, int height, Decoder decode)
        : _width(width), _height(height), _revision(NextRevision()), _decode(std::move(decode))
    {
    }

    int Width() const { return _width; }
    int Height() const { return _height; }
    /** The RGBA pixels, top row first; empty before a waiting texture is loaded and once it is destroyed. */
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    /** The JPEG file the picture is decoded from at each upload; empty for decoded pixels. */
    const std::string& File() const { return _path; }
    /**
     * Decodes the pixels of a waiting texture (once). A picture that does not decode, or not at the size
     * it was announced with, is destroyed with one log line: it draws nothing.
     * \returns whether the texture can be drawn: it has its pixels or its file, and is not destroyed.
     */
    bool Load();
    /** Whether the pixels are decoded: false while they wait for their first `Load`. */
    bool IsLoaded() const { return !_decode; }

    /**
     * Frees the pixels and the renderer's upload; the texture then draws nothing. A downloaded
     * picture is destroyed this way; a packed one goes through `Resources::Unload`.
     */
    void Destroy();
    bool IsDestroyed() const { return _destroyed; }

    /**
     * The revision of the pixels (`NextRevision`): renewed by every change to them, so that a frame
     * that draws the texture knows when the same texture shows something else.
     */
    uint64_t Revision() const { return _revision; }

    /** The renderer's upload of the pixels, or none before the first draw. */
    void* Upload() const { return _upload.get(); }
    /** Keeps the renderer's upload; it is released with the texture or by `Destroy`. */
    void SetUpload(std::shared_ptr<void> upload) { _upload = std::move(upload); }

private:
    int _width;
    int _height;
    std::vector<uint8_t> _pixels;
    std::string _path;
    uint64_t _revision;
    Decoder _decode; // none once decoded
    std::shared_ptr<void> _upload;
    bool _destroyed = false;
};

} // namespace Engine
