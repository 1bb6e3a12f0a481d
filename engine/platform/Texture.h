// Texture.h
// Decoded RGBA pixels and their size, or a picture left in its file; the renderer uploads them on first draw.
#pragma once

#include "engine/core/Revision.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine
{

/**
 * An image decoded into memory: `Width() * Height()` RGBA pixels of 8 bits per channel, the top
 * row first; or a JPEG left in its file, which the renderer decodes straight into its upload (at the
 * size it is drawn) and decodes again whenever it loses the upload, so that the picture is held once.
 * The renderer keeps its upload in the texture's upload slot, so that destroying the texture drops
 * the upload with the pixels.
 * \sa Images, Sprite
 */
class Texture final
{
public:
    Texture(int width, int height, std::vector<uint8_t> rgbaPixels)
        : _width(width), _height(height), _pixels(std::move(rgbaPixels)), _revision(NextRevision())
    {
    }
    /** The JPEG file `path`, whose header claims `width` x `height` pixels; no pixels are kept. */
    Texture(int width, int height, std::string path)
        : _width(width), _height(height), _path(std::move(path)), _revision(NextRevision())
    {
    }

    int Width() const { return _width; }
    int Height() const { return _height; }
    /** The RGBA pixels, top row first; empty once the texture is destroyed. */
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    /** The JPEG file the picture is decoded from at each upload; empty for decoded pixels. */
    const std::string& File() const { return _path; }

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
    std::shared_ptr<void> _upload;
    bool _destroyed = false;
};

} // namespace Engine
