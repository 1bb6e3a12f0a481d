// Tiles.cpp
// Rounded frames by coverage: each pixel is sampled on a grid and kept where it falls inside; the
// shadow below fades with the distance from the face.
#include "tools/tiles/Tiles.h"

#include "engine/platform/Files.h"
#include "engine/sdl/ImageDecoder.h"
#include "game/ui/Theme.h"
#include "tools/tiles/Pictures.h"
#include "tools/tiles/Raster.h"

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

// Whether the point (x, y), in pixels from the face's top-left corner, lies inside the face.
bool Inside(const TileShape& shape, float x, float y)
{
    const auto size = static_cast<float>(shape.Size);
    const auto radius = static_cast<float>(shape.Radius);
    // Moves the point to the nearest spot of the face shrunk by the radius; the point is inside
    // when that spot is within one radius. With size 64 and radius 14, (2, 2) goes to (14, 14) and
    // 144 + 144 exceeds 196: outside. (2, 32) only moves sideways, 144: inside. std::clamp needs
    // its low bound not above the high one, so the radius may be at most half the size.
    const float cx = std::clamp(x, radius, size - radius);
    const float cy = std::clamp(y, radius, size - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// The pixel is counted from the face's corner, not the picture's. Samples sit at 0.125, 0.375,
// 0.625 and 0.875 along each axis, evenly about the centre, so opposite corners come out mirrored;
// 8 hits of 16 give 0.5.
float FaceCoverage(const TileShape& shape, int px, int py)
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

// The shadow's alpha at the picture's pixel (x, y): strongest under the face, gone `Shadow`
// pixels past its dropped copy, falling off smoothly between.
float ShadowAlpha(const TileShape& shape, int x, int y)
{
    // Also keeps the division by `Shadow` below from dividing by zero.
    if (shape.Shadow <= 0)
        return 0;
    const auto margin = static_cast<float>(shape.Margin());
    const auto size = static_cast<float>(shape.Size);
    const Engine::Vector2 centre{margin + size / 2, margin + size / 2 + static_cast<float>(shape.Drop)};
    const float distance = Shape::RoundedBox({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f},
                                             centre, {size, size}, static_cast<float>(shape.Radius));
    // Full strength until 2 pixels inside the dropped copy's edge, zero from `Shadow` - 2 pixels
    // outside it. With `Shadow` 12, a distance of 4 gives 1 - 6 / 12 = 0.5.
    const float t = std::clamp(1 - (distance + 2) / static_cast<float>(shape.Shadow), 0.0f, 1.0f);
    // The cubic is flat at both ends, so the shadow starts and stops without a visible line.
    return shape.ShadowAlpha * t * t * (3 - 2 * t);
}

} // namespace

std::vector<TileShape> GameTiles(const VantorelLab::Theme& theme)
{
    const VantorelLab::Theme::Shapes& shape = theme.Shape;
    // Values follow TileShape's field order. The first entry stops at the lip's shade, so it has
    // no shadow and no margin. A theme radius must not exceed half the size beside it, as Inside
    // requires.
    return {
        {"UI/Tile", 64, shape.TileRadius, 6, 0.72f},
        {"UI/Button", 100, shape.ButtonRadius, 8, 0.72f, shape.ShadowBlur, 5, 0.32f},
        {"UI/Panel", 160, shape.PanelRadius, 0, 1.0f, 2 * shape.ShadowBlur, 8, 0.40f},
        {"UI/Pill", 104, 48, 0, 1.0f, shape.ShadowBlur / 2, 3, 0.28f},
    };
}

std::vector<uint8_t> Render(const TileShape& shape)
{
    const int side = shape.Side();
    const int margin = shape.Margin();
    std::vector<uint8_t> pixels(static_cast<size_t>(side) * static_cast<size_t>(side) * 4);
    // For example 0.72 gives 183.6, stored as 184.
    const auto shade = static_cast<uint8_t>(std::lround(255 * shape.LipShade));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const int fx = x - margin;
            const int fy = y - margin;
            // Pixels in the margin have no face and get the shadow alone.
            const bool onFace = fx >= 0 && fy >= 0 && fx < shape.Size && fy < shape.Size;
            const float face = onFace ? FaceCoverage(shape, fx, fy) : 0;
            const float shadow = ShadowAlpha(shape, x, y);
            // The face over the black shadow: white (or the lip's grey) where the face covers.
            const float alpha = face + shadow * (1 - face);
            // With a size of 64 and a lip of 6, rows 58 and below are shaded. Rows under the face
            // pass the test too, but no face covers them.
            const uint8_t value = fy >= shape.Size - shape.Lip ? shade : 255;
            // The pixels are straight alpha, so the face's share is divided by the total: face 0.5
            // over shadow 0.32 gives alpha 0.66 and 127.5 / 0.66, about 193. Fully transparent
            // pixels keep the face's colour instead of black, so smoothing across the edge brings
            // in no dark fringe.
            const float colour =
                alpha > 0 ? face * static_cast<float>(value) / alpha : static_cast<float>(value);
            const size_t at =
                (static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)) * 4;
            pixels[at] = pixels[at + 1] = pixels[at + 2] = static_cast<uint8_t>(std::lround(colour));
            pixels[at + 3] = static_cast<uint8_t>(std::lround(255 * alpha));
        }
    return pixels;
}

Engine::SpriteBorder Border(const TileShape& shape)
{
    const auto edge = static_cast<float>(shape.Margin() + shape.Radius);
    // A shape of radius 14 and lip 6 without shadow gives 14 on three sides and 20 on the lip's.
    return {edge, edge + static_cast<float>(shape.Lip), edge, edge};
}

std::string BorderJson(const Engine::SpriteBorder& border)
{
    // Doubled braces are fmt's way of writing a literal one.
    return fmt::format("{{\"Left\": {0}, \"Bottom\": {1}, \"Right\": {2}, \"Top\": {3}}}\n", border.Left,
                       border.Bottom, border.Right, border.Top);
}

std::vector<Picture> GameArt(const VantorelLab::Theme& theme)
{
    std::vector<Picture> art;
    for (const TileShape& shape : GameTiles(theme))
        art.push_back({shape.Path, shape.Side(), shape.Side(), Render(shape), Border(shape)});
    // The loop keeps the returned vector alive, and the non-const reference lets each picture's
    // pixels be moved out.
    for (Picture& picture : GamePictures(theme))
        art.push_back(std::move(picture));
    return art;
}

bool WriteAll(const std::string& assetsFolder)
{
    bool written = true;
    for (const Picture& picture : GameArt(VantorelLab::Theme::Game()))
    {
        const std::string base = Engine::Files::Join(assetsFolder, picture.Path);
        // Takes the place of an exception and is not looked at: a folder that could not be made
        // shows up as a failed save below.
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(base).parent_path(), error);
        bool ok = Engine::ImageDecoder::SavePng(picture.Width, picture.Height, picture.Pixels, base + ".png");
        if (picture.Border)
        {
            // Binary mode keeps the line end a single byte on Windows too.
            std::ofstream sidecarFile(base + ".border.json", std::ios::binary | std::ios::trunc);
            sidecarFile << BorderJson(*picture.Border);
            // A write error may only appear on flushing. The flush stands left of && so that it
            // runs even after the PNG failed.
            ok = static_cast<bool>(sidecarFile.flush()) && ok;
        }
        if (!ok)
            std::fprintf(stderr, "maketiles: could not write %s\n", base.c_str());
        // One failure makes the result false, yet the loop goes on to the remaining pictures.
        written = written && ok;
    }
    return written;
}

} // namespace Tiles
