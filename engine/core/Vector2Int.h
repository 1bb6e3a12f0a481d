// Vector2Int.h
// A 2D vector of whole numbers: sizes and positions in pixels.
#pragma once

namespace Engine
{

/** A size or position in whole pixels. */
struct Vector2Int
{
    int x = 0;
    int y = 0;

    friend constexpr bool operator==(Vector2Int a, Vector2Int b) = default;
};

} // namespace Engine
