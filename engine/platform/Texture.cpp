// Texture.cpp
// Decoding a waiting texture's pixels; releasing its pixels and upload.
#include "engine/platform/Texture.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <utility>

namespace Engine
{

bool Texture::Load()
{
    if (!_decode)
        return !_destroyed;
    // Taken first, so that a picture that fails is not decoded again on every frame.
    const Decoder decode = std::exchange(_decode, nullptr);
    const std::shared_ptr<Texture> decoded = decode();
    const bool fits = decoded && decoded->_width == _width && decoded->_height == _height;
    if (decoded && !fits)
        Log::Error(fmt::format("[Texture] A picture announced at {}x{} decoded at {}x{}", _width, _height,
                               decoded->_width, decoded->_height));
    if (!fits)
    {
        Destroy();
        return false;
    }
    // The pixels are those the texture stood for from the start: its revision stays.
    _pixels = std::move(decoded->_pixels);
    return true;
}

void Texture::Destroy()
{
    _decode = nullptr;
    _pixels = {};
    _upload.reset();
    _destroyed = true;
    _revision = NextRevision();
}

} // namespace Engine
