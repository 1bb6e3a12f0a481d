// Rect.h
// An axis-aligned rectangle of floats: UI rectangles, sprite areas, the safe area.
#pragma once

#include "engine/core/Vector2.h"

#include <algorithm>

namespace Engine
{

/** An axis-aligned rectangle given by its lower-left corner and its size (y grows upwards). */
struct Rect
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static constexpr Rect MinMax(Vector2 min, Vector2 max)
    {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }

    /** Inside or on the edge. */
    constexpr bool Contains(Vector2 point) const
    {
        return point.x >= x && point.x <= xMax() && point.y >= y && point.y <= yMax();
    }

    /** The common part of two rectangles; empty (zero size) when they do not meet. */
    static constexpr Rect Intersect(Rect a, Rect b)
    {
        const Vector2 min{std::max(a.x, b.x), std::max(a.y, b.y)};
        const Vector2 max{std::min(a.xMax(), b.xMax()), std::min(a.yMax(), b.yMax())};
        return MinMax(min, {std::max(min.x, max.x), std::max(min.y, max.y)});
    }

    /**
     * A local rectangle scaled by `scale` and moved to `origin` (a transform without rotation);
     * a negative scale mirrors it, and the result is still given min to max.
     */
    static constexpr Rect Transformed(Rect local, Vector2 origin, Vector2 scale)
    {
        const Vector2 a = origin + Vector2::Scale(local.Min(), scale);
        const Vector2 b = origin + Vector2::Scale(local.Max(), scale);
        return MinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
    }

    friend constexpr bool operator==(Rect a, Rect b) = default;
};

} // namespace Engine
