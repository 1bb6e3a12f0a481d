// Raster.h
// A small RGBA canvas that paints shapes given by signed distances, with anti-aliased edges.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Tiles
{

/** The pixels a paint may touch: columns Left..Right-1, rows Top..Bottom-1 (clipped to the raster). */
struct Bounds
{
    int Left = 0;
    int Top = 0;
    int Right = 1 << 30;
    int Bottom = 1 << 30;
};

/** The signed distance from a point to a shape, in pixels: negative inside. */
using Distance = std::function<float(Engine::Vector2)>;

/** Signed distances of the shapes the pictures are made of. */
namespace Shape
{
float Circle(Engine::Vector2 point, Engine::Vector2 centre, float radius);
/** A box `size` large centred on `centre`, its corners rounded by `radius`. */
float RoundedBox(Engine::Vector2 point, Engine::Vector2 centre, Engine::Vector2 size, float radius);
/** A stroke from `from` to `to`, `width` thick, with round ends. */
float Segment(Engine::Vector2 point, Engine::Vector2 from, Engine::Vector2 to, float width);
/** The triangle `a`, `b`, `c`. */
float Triangle(Engine::Vector2 point, Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c);
/** A five-pointed star pointing up, `outer` to its tips and `inner` to its notches. */
float Star(Engine::Vector2 point, Engine::Vector2 centre, float outer, float inner);
} // namespace Shape

/**
 * Straight-alpha RGBA pixels in floats, painted over one another like layers. Coordinates are in
 * pixels from the top-left corner; a pixel's centre is at (x + 0.5, y + 0.5).
 */
class Raster final
{
public:
    Raster(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }

    /** Paints `color` where `distance` is negative, its edge smoothed over `softness` pixels. */
    void Fill(const Distance& distance, Engine::Color color, float softness = 1, Bounds bounds = {});
    /** Paints, per pixel, the colour `paint` answers where `distance` is negative. */
    void Fill(const Distance& distance, const std::function<Engine::Color(Engine::Vector2)>& paint,
              float softness = 1, Bounds bounds = {});

    /** The pixels as 8-bit RGBA, top row first. */
    std::vector<uint8_t> Bytes() const;

private:
    int _width;
    int _height;
    std::vector<Engine::Color> _pixels;
};

/** How much of a pixel lies inside an edge at signed distance `distance`, over `softness` pixels. */
float Coverage(float distance, float softness);

} // namespace Tiles
