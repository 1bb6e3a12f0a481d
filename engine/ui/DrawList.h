// DrawList.h
// What a frame of the UI draws, as plain values, so that an unchanged frame can be told at a glance.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2Int.h"
#include "engine/platform/Sprite.h"

#include <cstdint>
#include <vector>

namespace Engine
{

class Image;
class Text;
class UISystem;

/**
 * One drawing of a frame: a plain rectangle, a picture (simple or 9-sliced) or a piece of text,
 * with everything its pixels depend on. Content is named by revision (`NextRevision`), never by
 * address, so a new texture or text where an old one lay is a different item.
 */
struct DrawItem
{
    enum class Kind : int32_t
    {
        Fill = 0,
        Picture = 1,
        SlicedPicture = 2,
        TextPiece = 3
    };

    Kind What = Kind::Fill;
    /** The texture's or the text's revision; 0 for a fill or a sprite without a texture. */
    uint64_t Content = 0;
    /** Where it lands in screen pixels (y up): the image's drawn rectangle or the piece's line box. */
    Rect Target;
    Color DrawColor;
    bool Clipped = false;
    Rect Clip;
    /** A picture's rectangle of its texture and its sprite's border, and the border as drawn. */
    Rect Source;
    SpriteBorder SourceBorder;
    SpriteBorder TargetBorder;
    /** A text piece's font, pixel size and characters (run, start and length in the run). */
    const void* Font = nullptr;
    int32_t FontSize = 0;
    uint64_t Run = 0;
    uint64_t Start = 0;
    uint64_t Length = 0;

    friend bool operator==(const DrawItem& a, const DrawItem& b) = default;
};

/**
 * Everything a frame draws from the last layout pass, in drawing order, and the frame's size: two
 * equal lists draw the same pixels, as far as the textures' and texts' revisions tell. Recording
 * and comparing allocate nothing once the list has held a frame of the size.
 */
class DrawList final
{
public:
    DrawList();

    /** Replaces the list with what `ui`'s last layout draws into a frame of `outputSize` pixels. */
    void Record(const UISystem& ui, Vector2Int outputSize);
    size_t Count() const { return _items.size(); }

    friend bool operator==(const DrawList& a, const DrawList& b) = default;

private:
    void Add(const Image& image);
    void Add(const Text& text);

    Vector2Int _outputSize;
    std::vector<DrawItem> _items;
};

} // namespace Engine
