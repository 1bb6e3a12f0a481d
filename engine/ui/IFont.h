// IFont.h
// What text layout needs to know of a font; the renderer implements it over its font library.
#pragma once

#include <string_view>

namespace Engine
{

/**
 * A typeface that text layout measures with. Sizes and results are in canvas units (the font
 * size of a `Text`); the renderer rasterises at the canvas scale for sharp glyphs.
 */
class IFont
{
public:
    virtual ~IFont() = default;

    /** The advance width of the UTF-8 `text` set at `size`. */
    virtual float MeasureWidth(std::string_view text, int size) const = 0;
    /** The distance between two baselines at `size`. */
    virtual float LineHeight(int size) const = 0;
};

} // namespace Engine
