// Tiles.h
// The game's generated art: the rounded 9-slice frames, the coin, the effects and the placeholders.
#pragma once

#include "engine/platform/Sprite.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VantorelLab
{
struct Theme;
}

namespace Tiles
{

/**
 * A white rounded rectangle with a darker lip along its bottom edge, so that a tint gives both the
 * face and its shade, over an optional soft black shadow. The corners, the lip and the shadow sit
 * inside the border, which keeps them at their size however far the middle stretches.
 */
struct TileShape
{
    /** Its path in the packed resources, without extension ("UI/Tile"). */
    std::string Path;
    /** The face's size in pixels; the shadow's margin comes on every side. */
    int Size = 64;
    int Radius = 14;
    /** Height of the shaded lip at the bottom, in pixels. */
    int Lip = 6;
    /** The lip's brightness, 0..1 of the face's. */
    float LipShade = 0.72f;
    /** How far the shadow spreads past the face, in pixels; 0: none. */
    int Shadow = 0;
    /** How far the shadow falls below the face, in pixels. */
    int Drop = 0;
    /** The shadow's strongest alpha, under the face. */
    float ShadowAlpha = 0.35f;

    /** The margin around the face that holds the shadow. */
    int Margin() const { return Shadow > 0 ? Shadow + Drop : 0; }
    /** The picture's side: the face with its margin on both sides. */
    int Side() const { return Size + 2 * Margin(); }
};

/** One generated picture: its pixels and, for a 9-sliced frame, its border. */
struct Picture
{
    std::string Path;
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;
    std::optional<Engine::SpriteBorder> Border;
};

/** The frames the game ships, shaped by the theme's radii and shadow. */
std::vector<TileShape> GameTiles(const VantorelLab::Theme& theme);
/** Every picture the game ships: the frames and the pictures of Pictures.h. */
std::vector<Picture> GameArt(const VantorelLab::Theme& theme);

/** The frame's RGBA pixels, top row first, with anti-aliased edges. */
std::vector<uint8_t> Render(const TileShape& shape);
/** The border that keeps the margin, the corners and the lip whole. */
Engine::SpriteBorder Border(const TileShape& shape);
/** The text of a border sidecar, "<path>.border.json". */
std::string BorderJson(const Engine::SpriteBorder& border);

/**
 * Writes every picture of the game's art under `assetsFolder`: "<path>.png", and the sidecar of
 * each frame. \returns whether all were written; each failure is printed.
 */
bool WriteAll(const std::string& assetsFolder);

} // namespace Tiles
