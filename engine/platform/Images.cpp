// Images.cpp
// Hands picture bytes to the back-end's decoder; walks JPEG segments and PNG chunks.
#include "engine/platform/Images.h"

#include "engine/platform/PlatformBackend.h"
#include "engine/platform/Texture.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Engine
{

namespace
{

constexpr std::array<uint8_t, 2> JpegStart = {0xFF, 0xD8};
constexpr std::array<uint8_t, 8> PngStart = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t EndOfImage = 0xD9;
constexpr uint8_t StartOfScan = 0xDA;
constexpr uint32_t HeaderChunk = 0x49484452; // "IHDR"
constexpr uint32_t EndChunk = 0x49454E44;    // "IEND"

template <size_t N> bool StartsWith(std::span<const uint8_t> bytes, const std::array<uint8_t, N>& start)
{
    return bytes.size() >= N && std::equal(start.begin(), start.end(), bytes.begin());
}

uint32_t BigEndian(std::span<const uint8_t> bytes, size_t at, size_t count)
{
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i)
        value = (value << 8) | bytes[at + i];
    return value;
}

// Markers that stand alone, without a length: the restarts and TEM.
bool IsStandalone(uint8_t marker)
{
    return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01;
}

// Start-of-frame markers, which carry the picture's size; C4, C8 and CC are other segments.
bool IsStartOfFrame(uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The next marker after a scan's entropy-coded data: FF 00 is a stuffed data byte and the restart
// markers belong to the scan. \returns the offset of the marker's FF, or the size when none follows.
size_t SkipScan(std::span<const uint8_t> bytes, size_t at)
{
    // The scan is most of a photo and holds few 0xFF bytes: memchr leaps to each, many bytes at a time.
    while (at + 1 < bytes.size())
    {
        const auto* found =
            static_cast<const uint8_t*>(std::memchr(bytes.data() + at, 0xFF, bytes.size() - at - 1));
        if (!found)
            break;
        at = static_cast<size_t>(found - bytes.data());
        if (bytes[at + 1] != 0x00 && bytes[at + 1] != 0xFF && !IsStandalone(bytes[at + 1]))
            return at;
        ++at;
    }
    return bytes.size();
}

struct JpegWalk
{
    bool Whole = false;
    std::optional<Vector2Int> Size;
};

// Walks a JPEG's segments from its start; with `toTheEnd` unset it stops at the first frame header.
JpegWalk WalkJpeg(std::span<const uint8_t> bytes, bool toTheEnd)
{
    JpegWalk walk;
    if (!StartsWith(bytes, JpegStart))
        return walk;
    bool scanned = false;
    size_t at = JpegStart.size();
    while (at + 1 < bytes.size() && bytes[at] == 0xFF)
    {
        const uint8_t marker = bytes[at + 1];
        at += 2;
        if (marker == 0xFF)
        {
            --at; // a fill byte before the marker
            continue;
        }
        if (marker == EndOfImage)
        {
            walk.Whole = walk.Size && scanned;
            return walk;
        }
        if (IsStandalone(marker))
            continue;
        if (at + 2 > bytes.size())
            return walk;
        const size_t length = BigEndian(bytes, at, 2);
        if (length < 2 || at + length > bytes.size())
            return walk;
        if (IsStartOfFrame(marker) && length >= 7 && !walk.Size)
        {
            walk.Size = Vector2Int{static_cast<int>(BigEndian(bytes, at + 5, 2)),
                                   static_cast<int>(BigEndian(bytes, at + 3, 2))};
            if (!toTheEnd)
                return walk;
        }
        at += length;
        if (marker == StartOfScan)
        {
            scanned = true;
            at = SkipScan(bytes, at);
        }
    }
    return walk;
}

bool IsWholePng(std::span<const uint8_t> bytes)
{
    size_t at = PngStart.size();
    bool first = true;
    while (at + 12 <= bytes.size())
    {
        const uint32_t length = BigEndian(bytes, at, 4);
        const uint32_t type = BigEndian(bytes, at + 4, 4);
        if (length > 0x7FFFFFFF || bytes.size() - at - 12 < length)
            return false;
        if (first && type != HeaderChunk)
            return false;
        if (type == EndChunk)
            return true;
        first = false;
        at += 12 + length;
    }
    return false;
}

} // namespace

std::shared_ptr<Texture> Images::Decode(std::span<const uint8_t> bytes)
{
    if (!HasSaneSize(bytes))
        return nullptr;
    return PlatformBackend::Current().DecodeImage(bytes);
}

std::shared_ptr<Texture> Images::Load(const std::string& path, std::span<const uint8_t> bytes)
{
    if (!StartsWith(bytes, JpegStart))
        return Decode(bytes);
    if (!HasSaneSize(bytes))
        return nullptr;
    const Vector2Int size = *HeaderSize(bytes);
    return std::make_shared<Texture>(size.x, size.y, path);
}

bool Images::IsWhole(std::span<const uint8_t> bytes)
{
    if (StartsWith(bytes, PngStart))
        return IsWholePng(bytes);
    return WalkJpeg(bytes, true).Whole;
}

std::optional<Vector2Int> Images::HeaderSize(std::span<const uint8_t> bytes)
{
    // IHDR is always the first chunk: its width and height follow the chunk's length and type.
    if (!StartsWith(bytes, PngStart))
        return WalkJpeg(bytes, false).Size;
    if (bytes.size() < 24 || BigEndian(bytes, 12, 4) != HeaderChunk)
        return std::nullopt;
    return Vector2Int{static_cast<int>(BigEndian(bytes, 16, 4)), static_cast<int>(BigEndian(bytes, 20, 4))};
}

bool Images::HasSaneSize(std::span<const uint8_t> bytes)
{
    const auto size = HeaderSize(bytes);
    return size && size->x > 0 && size->y > 0 && size->x <= MaxSide && size->y <= MaxSide;
}

} // namespace Engine
