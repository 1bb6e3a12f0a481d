// ImageDecoder.cpp
// Decoding through SDL2_image, then converting to one RGBA layout for the renderer.
#include "engine/sdl/ImageDecoder.h"

#include "engine/core/Log.h"
#include "engine/platform/Texture.h"
#include "engine/sdl/SdlHandles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <fmt/format.h>

namespace Engine
{

namespace
{

SdlHandle<SDL_Surface> LoadJpegOrPng(SDL_RWops* source)
{
    if (IMG_isJPG(source))
        return SdlHandle<SDL_Surface>(IMG_LoadJPG_RW(source));
    if (IMG_isPNG(source))
        return SdlHandle<SDL_Surface>(IMG_LoadPNG_RW(source));
    return nullptr;
}

std::shared_ptr<Texture> ToTexture(SDL_Surface* decoded)
{
    // A palette or a colour key (a PNG's transparent colour) takes SDL's surface conversion. Other
    // pictures are converted straight into the texture's pixels: a converted surface in between would be
    // one more copy of the picture at the peak of the start-up's memory.
    if (SDL_ISPIXELFORMAT_INDEXED(decoded->format->format) || SDL_HasColorKey(decoded))
    {
        const SdlHandle<SDL_Surface> rgba(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0));
        return rgba ? ToTexture(rgba.get()) : nullptr;
    }
    const size_t rowBytes = static_cast<size_t>(decoded->w) * 4;
    std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(decoded->h));
    SDL_LockSurface(decoded);
    const int converted =
        SDL_ConvertPixels(decoded->w, decoded->h, decoded->format->format, decoded->pixels, decoded->pitch,
                          SDL_PIXELFORMAT_RGBA32, pixels.data(), static_cast<int>(rowBytes));
    SDL_UnlockSurface(decoded);
    if (converted != 0)
        return nullptr;
    return std::make_shared<Texture>(decoded->w, decoded->h, std::move(pixels));
}

} // namespace

std::shared_ptr<Texture> ImageDecoder::Decode(std::span<const uint8_t> bytes)
{
    if (bytes.empty())
        return nullptr;
    const SdlHandle<SDL_RWops> source(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    if (source == nullptr)
        return nullptr;
    const SdlHandle<SDL_Surface> decoded = LoadJpegOrPng(source.get());
    return decoded ? ToTexture(decoded.get()) : nullptr;
}

bool ImageDecoder::SavePng(int width, int height, std::span<const uint8_t> rgbaPixels,
                           const std::string& path)
{
    if (width <= 0 || height <= 0 ||
        rgbaPixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    // SDL only reads the pixels here, although the surface type takes them as writable.
    const SdlHandle<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgbaPixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32));
    // The file is closed here, not by SDL_image, which would not say when its last bytes could not be
    // written.
    SDL_RWops* file = surface ? SDL_RWFromFile(path.c_str(), "wb") : nullptr;
    bool saved = file && IMG_SavePNG_RW(surface.get(), file, 0) == 0;
    if (file && SDL_RWclose(file) != 0)
        saved = false;
    if (!saved)
        Log::Error(fmt::format("[ImageDecoder] Could not save {0}: {1}", path, SDL_GetError()));
    return saved;
}

} // namespace Engine
