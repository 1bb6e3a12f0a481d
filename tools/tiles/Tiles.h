// Tiles.h
// The rounded 9-slice tiles of the game's boxes and keys, drawn from a few numbers.
#pragma once

#include "engine/platform/Sprite.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tiles
{

/**
 * A white rounded square with a darker lip along its bottom edge, so that a tint gives both the
 * face and its shade. The corners and the lip sit inside the border, which keeps them at their
 * size however far the middle stretches.
 */
struct TileShape
{
    /** Its path in the packed resources, without extension ("UI/Tile"). */
    std::string Path;
    int Size = 64;
    int Radius = 14;
    /** Height of the shaded lip at the bottom, in pixels. */
    int Lip = 6;
    /** The lip's brightness, 0..1 of the face's. */
    float LipShade = 0.72f;
};

/** The tiles the game ships. */
const std::vector<TileShape>& GameTiles();

/** The tile's RGBA pixels, top row first, with anti-aliased edges. */
std::vector<uint8_t> Render(const TileShape& shape);
/** The border that keeps the corners and the lip whole: the radius, and the lip below it. */
Engine::SpriteBorder Border(const TileShape& shape);
/** The text of the tile's border sidecar, "<path>.border.json". */
std::string BorderJson(const TileShape& shape);

/**
 * Writes every game tile under `assetsFolder`: "<path>.png" and its sidecar.
 * \returns whether all were written; each failure is printed.
 */
bool WriteAll(const std::string& assetsFolder);

} // namespace Tiles
