// Texture.h
// Decoded RGBA pixels and their size; the renderer uploads them on first draw.
#pragma once

#include "engine/core/Revision.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Engine
{

/**
 * An image decoded into memory: `Width() * Height()` RGBA pixels of 8 bits per channel, the top
 * row first. The renderer keeps its upload of the pixels in the texture's upload slot, so that
 * destroying the texture drops the upload with the pixels.
 * \sa Images, Sprite
 */
class Texture final
{
public:
    Texture(int width, int height, std::vector<uint8_t> rgbaPixels)
        : _width(width), _height(height), _pixels(std::move(rgbaPixels)), _revision(NextRevision())
    {
    }

    int Width() const { return _width; }
    int Height() const { return _height; }
    /** The RGBA pixels, top row first; empty once the texture is destroyed. */
    const std::vector<uint8_t>& Pixels() const { return _pixels; }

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
    uint64_t _revision;
    std::shared_ptr<void> _upload;
    bool _destroyed = false;
};

} // namespace Engine
