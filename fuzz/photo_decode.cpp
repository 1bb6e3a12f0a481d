// photo_decode.cpp
// Fuzz target: the decoders of downloaded photos, given what passed the checks before them (whole, of a
// sane size): each must give a picture of the size its header claims (the JPEG one at the eighths of it it
// was asked for), or none.
#include "engine/platform/Images.h"
#include "engine/platform/Texture.h"
#include "engine/sdl/ImageDecoder.h"
#include "engine/sdl/JpegDecoder.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

[[noreturn]] void Fail(const char* decoder, Engine::Vector2Int claimed, int width, int height)
{
    std::fprintf(stderr, "a picture whose header claims %dx%d decodes to %dx%d by %s\n", claimed.x, claimed.y,
                 width, height, decoder);
    std::abort();
}

// The renderer's software form, as headless, over a surface of its own.
SDL_Renderer* Renderer()
{
    static SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_XRGB8888);
    static SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    return renderer;
}

int Scaled(int side, int eighths)
{
    return (side * eighths + 7) / 8;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    if (!Engine::Images::IsWhole(bytes) || !Engine::Images::HasSaneSize(bytes))
        return 0;
    const Engine::Vector2Int claimed = *Engine::Images::HeaderSize(bytes);
    const auto texture = Engine::ImageDecoder::Decode(bytes);
    if (texture && (texture->Width() != claimed.x || texture->Height() != claimed.y))
        Fail("SDL_image", claimed, texture->Width(), texture->Height());
    const int eighths = 1 + static_cast<int>(size % 8);
    std::string failure;
    const auto uploaded =
        Engine::JpegDecoder::Decode(Renderer(), bytes, eighths, SDL_PIXELFORMAT_XRGB8888, failure);
    int width = 0, height = 0;
    if (uploaded && SDL_QueryTexture(uploaded.get(), nullptr, nullptr, &width, &height) == 0 &&
        (width != Scaled(claimed.x, eighths) || height != Scaled(claimed.y, eighths)))
        Fail("libjpeg", claimed, width, height);
    return 0;
}
