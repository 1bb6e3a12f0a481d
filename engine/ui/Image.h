// Image.h
// A graphic that shows a sprite (or a plain rectangle of its colour), simple or 9-sliced.
#pragma once

#include "engine/platform/Sprite.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <memory>

namespace Engine
{

/** How an image fills its rectangle. */
enum class ImageType : int32_t
{
    /** The whole sprite stretched over the rectangle. */
    Simple = 0,
    /** The sprite's border kept at its size, the middle stretched (9-slice). */
    Sliced = 1
};

/**
 * Shows a sprite tinted by its colour; without a sprite it is a plain rectangle of its colour.
 * A renderer reads `DrawRect()` and, for a sliced image, `DrawBorder()` after each layout pass.
 */
class Image final : public Graphic
{
public:
    /** Sprite units: one unit of the canvas is this many sprite pixels at the sprite's own pixels per unit.
     */
    static constexpr float ReferencePixelsPerUnit = 100;

    const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }
    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    /** Fits a simple image's sprite inside the rectangle at its own aspect, aligned by the pivot. */
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }
    /** Sizes the rectangle to the sprite's own size. */
    void SetNativeSize();

    /** Where the sprite is drawn, in screen pixels (the rectangle, or less with `PreserveAspect`). */
    Rect DrawRect() const { return _drawRect; }
    /** Where the sprite would be drawn on the rectangle as it is now, before the next layout. */
    Rect PictureRect() const;
    /** A sliced image's border widths in screen pixels, shrunk where the rectangle is too small for them. */
    SpriteBorder DrawBorder() const { return _drawBorder; }

protected:
    void OnLayout() override;

private:
    Rect AspectFitted(Rect world) const;
    SpriteBorder FittedBorder(Rect world) const;

    std::shared_ptr<const Sprite> _sprite;
    ImageType _type = ImageType::Simple;
    bool _preserveAspect = false;
    Rect _drawRect;
    SpriteBorder _drawBorder;
};

} // namespace Engine
