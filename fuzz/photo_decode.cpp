// photo_decode.cpp
// Fuzz target: the decoder of downloaded photos, given what passed the checks before it (whole, of a
// sane size): it must give a picture of the size its header claims, or none.
#include "engine/platform/Images.h"
#include "engine/platform/Texture.h"
#include "engine/sdl/ImageDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    if (!Engine::Images::IsWhole(bytes) || !Engine::Images::HasSaneSize(bytes))
        return 0;
    const auto texture = Engine::ImageDecoder::Decode(bytes);
    const auto claimed = Engine::Images::HeaderSize(bytes);
    if (texture && claimed && (texture->Width() != claimed->x || texture->Height() != claimed->y))
    {
        std::fprintf(stderr, "a picture whose header claims %dx%d decodes to %dx%d\n", claimed->x, claimed->y,
                     texture->Width(), texture->Height());
        std::abort();
    }
    return 0;
}
