// ImageDecoder.cpp
// Decoding through SDL2_image, then converting to one RGBA layout for the renderer.
#include "engine/sdl/ImageDecoder.h"

#include "engine/platform/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace Engine
{

namespace
{

SDL_Surface* LoadJpegOrPng(SDL_RWops* source)
{
    if (IMG_isJPG(source))
        return IMG_LoadJPG_RW(source);
    if (IMG_isPNG(source))
        return IMG_LoadPNG_RW(source);
    return nullptr;
}

std::shared_ptr<Texture> ToTexture(SDL_Surface* decoded)
{
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr)
        return nullptr;
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(pixels.data() + row * rowBytes,
                    static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch, rowBytes);
    SDL_UnlockSurface(rgba);
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return texture;
}

template <size_t N> bool StartsWith(std::span<const uint8_t> bytes, const std::array<uint8_t, N>& start)
{
    return bytes.size() >= N && std::equal(start.begin(), start.end(), bytes.begin());
}

template <size_t N> bool EndsWith(std::span<const uint8_t> bytes, const std::array<uint8_t, N>& end)
{
    return bytes.size() >= N && std::equal(end.begin(), end.end(), bytes.end() - N);
}

constexpr std::array<uint8_t, 3> JpegStart = {0xFF, 0xD8, 0xFF};
constexpr std::array<uint8_t, 2> JpegEnd = {0xFF, 0xD9};
constexpr std::array<uint8_t, 8> PngStart = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The empty IEND chunk: its length, its type and its CRC.
constexpr std::array<uint8_t, 12> PngEnd = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

} // namespace

bool ImageDecoder::IsWhole(std::span<const uint8_t> bytes)
{
    return (StartsWith(bytes, JpegStart) && EndsWith(bytes, JpegEnd)) ||
           (StartsWith(bytes, PngStart) && EndsWith(bytes, PngEnd));
}

std::shared_ptr<Texture> ImageDecoder::Decode(std::span<const uint8_t> bytes)
{
    if (bytes.empty())
        return nullptr;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr)
        return nullptr;
    SDL_Surface* decoded = LoadJpegOrPng(source);
    SDL_RWclose(source);
    if (decoded == nullptr)
        return nullptr;
    auto texture = ToTexture(decoded);
    SDL_FreeSurface(decoded);
    return texture;
}

} // namespace Engine
