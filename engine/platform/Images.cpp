// Images.cpp
// Hands picture bytes to the back-end's decoder.
#include "engine/platform/Images.h"

#include "engine/platform/PlatformBackend.h"
#include "engine/platform/Texture.h"

#include <algorithm>
#include <array>

namespace Engine
{

namespace
{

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

std::shared_ptr<Texture> Images::Decode(std::span<const uint8_t> bytes)
{
    return PlatformBackend::Current().DecodeImage(bytes);
}

bool Images::IsWhole(std::span<const uint8_t> bytes)
{
    return (StartsWith(bytes, JpegStart) && EndsWith(bytes, JpegEnd)) ||
           (StartsWith(bytes, PngStart) && EndsWith(bytes, PngEnd));
}

} // namespace Engine
