// image_header.cpp
// Fuzz target: the checks every downloaded photo passes before it counts, and before any pixel is
// decoded: the picture is whole, and the size its header claims is sane.
#include "engine/platform/Images.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    Engine::Images::HeaderSize(bytes);
    Engine::Images::HasSaneSize(bytes);
    if (!Engine::Images::IsWhole(bytes))
        return 0;
    // Bytes after the end of a whole picture are ignored by every decoder, so they must not make
    // it a cut one.
    std::vector<uint8_t> longer(data, data + size);
    longer.insert(longer.end(), {0x00, 0xFF, 0xD8, 0x0A});
    if (!Engine::Images::IsWhole(longer))
    {
        std::fprintf(stderr, "a whole picture of %zu bytes is cut once bytes follow it\n", size);
        std::abort();
    }
    return 0;
}
