// image_header.cpp
// Fuzz target: the whole-picture check that every downloaded photo passes before it counts.
#include "engine/platform/Images.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Engine::Images::IsWhole({data, size});
    return 0;
}
