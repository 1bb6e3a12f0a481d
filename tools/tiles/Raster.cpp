// Raster.cpp
// Painting by signed distance: each layer is blended over the ones below ("over" compositing).
#include "tools/tiles/Raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tiles
{

using Engine::Color;
using Engine::Vector2;

namespace
{

// Turns shapes into blended pixels. A shape function gives the signed distance from a pixel's
// centre to an edge, `Coverage` turns that into a share from 0 to 1, and `Raster::Fill` scales the
// paint's alpha by the share before `Over` blends it onto the pixel. The canvas starts clear, so
// the order of the `Fill` calls is the order of the layers, the last on top. Pixels stay in floats
// with straight alpha until `Bytes` rounds them.
float Length(Vector2 v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float Dot(Vector2 a, Vector2 b)
{
    return a.x * b.x + a.y * b.y;
}

// The distance from `point` to the segment from `a` to `b`.
float SegmentDistance(Vector2 point, Vector2 a, Vector2 b)
{
    const Vector2 ab{b.x - a.x, b.y - a.y};
    const Vector2 ap{point.x - a.x, point.y - a.y};
    // Clamping the projection makes an end the nearest point beyond it, which gives strokes their
    // round ends. The floor on the divisor covers a segment of no length: t is 0 and the distance
    // is the one to `a`.
    const float t = std::clamp(Dot(ap, ab) / std::max(Dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return Length({ap.x - ab.x * t, ap.y - ab.y * t});
}

// The signed distance to a closed polygon: the nearest edge, negative when the point is inside
// (an odd number of edges cross the ray to its right).
float Polygon(Vector2 point, const Vector2* corners, int count)
{
    float nearest = 1e9f;
    bool inside = false;
    // `j` trails `i` by one and starts at the last corner, so the closing edge is included.
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const Vector2 a = corners[j];
        const Vector2 b = corners[i];
        nearest = std::min(nearest, SegmentDistance(point, a, b));
        // The first test holds only when the ends lie on different sides of the row, so `a.y -
        // b.y` is never zero in the division.
        if ((b.y > point.y) != (a.y > point.y) && point.x < (a.x - b.x) * (point.y - b.y) / (a.y - b.y) + b.x)
            inside = !inside;
    }
    return inside ? -nearest : nearest;
}

Color Over(Color top, Color below)
{
    const float alpha = top.a + below.a * (1 - top.a);
    if (alpha <= 0)
        return Color::Clear();
    // Straight alpha: colours are weighted by their alphas, then divided by the total. Half-opaque
    // white over half-opaque black gives alpha 0.75 and 0.5 / 0.75, about 0.67.
    const auto mix = [&](float t, float b) { return (t * top.a + b * below.a * (1 - top.a)) / alpha; };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), alpha};
}

} // namespace

float Shape::Circle(Vector2 point, Vector2 centre, float radius)
{
    return Length({point.x - centre.x, point.y - centre.y}) - radius;
}

float Shape::RoundedBox(Vector2 point, Vector2 centre, Vector2 size, float radius)
{
    const float qx = std::abs(point.x - centre.x) - size.x / 2 + radius;
    const float qy = std::abs(point.y - centre.y) - size.y / 2 + radius;
    // The first term measures outside the box, the second inside. For a 10 x 10 box with radius 2
    // and a point 8 right of the centre, qx is 5 and qy is -3, giving 5 + 0 - 2 = 3.
    return Length({std::max(qx, 0.0f), std::max(qy, 0.0f)}) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Shape::Segment(Vector2 point, Vector2 from, Vector2 to, float width)
{
    return SegmentDistance(point, from, to) - width / 2;
}

float Shape::Triangle(Vector2 point, Vector2 a, Vector2 b, Vector2 c)
{
    const Vector2 corners[] = {a, b, c};
    return Polygon(point, corners, 3);
}

float Shape::Star(Vector2 point, Vector2 centre, float outer, float inner)
{
    Vector2 corners[10];
    for (int i = 0; i < 10; ++i)
    {
        // Starts at a tip straight up, since y grows downwards, and turns 36 degrees per corner.
        const float angle =
            -std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        const float radius = i % 2 == 0 ? outer : inner;
        corners[i] = {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
    }
    return Polygon(point, corners, 10);
}

float Coverage(float distance, float softness)
{
    // The ramp is centred on the edge: with softness 1, distance -0.5 gives 1, 0 gives 0.5 and 0.5
    // gives 0.
    return std::clamp(0.5f - distance / std::max(softness, 1e-3f), 0.0f, 1.0f);
}

Raster::Raster(int width, int height)
    : _width(width), _height(height),
      _pixels(static_cast<size_t>(width) * static_cast<size_t>(height), Color::Clear())
{
}

void Raster::Fill(const Distance& distance, Color color, float softness, Bounds bounds)
{
    Fill(
        distance, [color](Vector2) { return color; }, softness, bounds);
}

void Raster::Fill(const Distance& distance, const std::function<Color(Vector2)>& paint, float softness,
                  Bounds bounds)
{
    for (int y = std::max(bounds.Top, 0); y < std::min(bounds.Bottom, _height); ++y)
        for (int x = std::max(bounds.Left, 0); x < std::min(bounds.Right, _width); ++x)
        {
            const Vector2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float cover = Coverage(distance(centre), softness);
            if (cover <= 0)
                continue;
            Color color = paint(centre);
            color.a *= cover;
            Color& pixel =
                _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
            pixel = Over(color, pixel);
        }
}

std::vector<uint8_t> Raster::Bytes() const
{
    std::vector<uint8_t> bytes;
    bytes.reserve(_pixels.size() * 4);
    const auto byte = [](float value) {
        // Clamped first, so the cast cannot wrap round.
        return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
    };
    for (const Color& pixel : _pixels)
    {
        bytes.push_back(byte(pixel.r));
        bytes.push_back(byte(pixel.g));
        bytes.push_back(byte(pixel.b));
        bytes.push_back(byte(pixel.a));
    }
    return bytes;
}

} // namespace Tiles
