// Tiles.cpp
// Rounded squares by coverage: each pixel is sampled on a grid and kept where it falls inside.
#include "tools/tiles/Tiles.h"

#include "engine/platform/Files.h"
#include "engine/sdl/ImageDecoder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace Tiles
{

namespace
{

// Samples per pixel along each axis: 16 levels of coverage are smooth enough for a 64-pixel tile.
constexpr int Samples = 4;

// Whether the point (x, y), in pixels from the top-left corner, lies inside the rounded square.
bool Inside(const TileShape& shape, float x, float y)
{
    const auto size = static_cast<float>(shape.Size);
    const auto radius = static_cast<float>(shape.Radius);
    const float cx = std::clamp(x, radius, size - radius);
    const float cy = std::clamp(y, radius, size - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

float Coverage(const TileShape& shape, int px, int py)
{
    int inside = 0;
    for (int sy = 0; sy < Samples; ++sy)
        for (int sx = 0; sx < Samples; ++sx)
            inside += Inside(shape, static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / Samples,
                             static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / Samples)
                          ? 1
                          : 0;
    return static_cast<float>(inside) / (Samples * Samples);
}

} // namespace

const std::vector<TileShape>& GameTiles()
{
    static const std::vector<TileShape> tiles{{"UI/Tile"}};
    return tiles;
}

std::vector<uint8_t> Render(const TileShape& shape)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(shape.Size) * static_cast<size_t>(shape.Size) * 4);
    const auto shade = static_cast<uint8_t>(std::lround(255 * shape.LipShade));
    for (int y = 0; y < shape.Size; ++y)
        for (int x = 0; x < shape.Size; ++x)
        {
            const uint8_t value = y >= shape.Size - shape.Lip ? shade : 255;
            const size_t at =
                (static_cast<size_t>(y) * static_cast<size_t>(shape.Size) + static_cast<size_t>(x)) * 4;
            pixels[at] = pixels[at + 1] = pixels[at + 2] = value;
            pixels[at + 3] = static_cast<uint8_t>(std::lround(255 * Coverage(shape, x, y)));
        }
    return pixels;
}

Engine::SpriteBorder Border(const TileShape& shape)
{
    const auto radius = static_cast<float>(shape.Radius);
    return {radius, radius + static_cast<float>(shape.Lip), radius, radius};
}

std::string BorderJson(const TileShape& shape)
{
    const Engine::SpriteBorder border = Border(shape);
    return fmt::format("{{\"Left\": {0}, \"Bottom\": {1}, \"Right\": {2}, \"Top\": {3}}}\n", border.Left,
                       border.Bottom, border.Right, border.Top);
}

bool WriteAll(const std::string& assetsFolder)
{
    bool written = true;
    for (const TileShape& shape : GameTiles())
    {
        const std::string base = Engine::Files::Join(assetsFolder, shape.Path);
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(base).parent_path(), error);
        const bool tile = Engine::ImageDecoder::SavePng(shape.Size, shape.Size, Render(shape), base + ".png");
        std::ofstream sidecarFile(base + ".border.json", std::ios::binary | std::ios::trunc);
        sidecarFile << BorderJson(shape);
        const bool sidecar = static_cast<bool>(sidecarFile.flush());
        if (!tile || !sidecar)
            std::fprintf(stderr, "maketiles: could not write %s\n", base.c_str());
        written = written && tile && sidecar;
    }
    return written;
}

} // namespace Tiles
