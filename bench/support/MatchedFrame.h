// MatchedFrame.h
// The frame that the renderer's benchmark and its bare-library floor both draw, so that their times
// compare: a photo over the whole screen, then 60 rows of a filled rectangle, a rounded tile and a text.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Bench::Matched
{

constexpr int Rows = 60;
constexpr const char* Photo = "Levels/Photos/1";
constexpr const char* Tile = "UI/Tile";
constexpr const char* Font = "Fonts/DejaVuSans.ttf";
constexpr std::array<uint8_t, 4> Fill{40, 140, 220, 255};

/** A rectangle in whole pixels, y down from the top of the frame. */
struct Box
{
    int x;
    int y;
    int w;
    int h;
};

inline int RowHeight(int height)
{
    return height / Rows - 2;
}
inline int FontSize(int height)
{
    return RowHeight(height) * 2 / 3;
}
inline Box Rectangle(int row, int width, int height)
{
    return {width * 2 / 100, row * height / Rows, width * 28 / 100, RowHeight(height)};
}
inline Box TileBox(int row, int width, int height)
{
    return {width * 32 / 100, row * height / Rows, width * 28 / 100, RowHeight(height)};
}
inline Box TextBox(int row, int width, int height)
{
    return {width * 62 / 100, row * height / Rows, width * 36 / 100, RowHeight(height)};
}
inline std::string Text(int row)
{
    return "Level " + std::to_string(row + 1) + " of the week's daily challenges";
}

} // namespace Bench::Matched
