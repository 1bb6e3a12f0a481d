// Images.cpp
// Hands picture bytes to the back-end's decoder.
#include "engine/platform/Images.h"

#include "engine/platform/PlatformBackend.h"
#include "engine/platform/Texture.h"

namespace Engine
{

std::shared_ptr<Texture> Images::Decode(std::span<const uint8_t> bytes)
{
    return PlatformBackend::Current().DecodeImage(bytes);
}

} // namespace Engine
