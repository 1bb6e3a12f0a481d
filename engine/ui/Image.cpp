// Image.cpp
// Where an image's sprite goes in its rectangle.
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

// Works out where an image's sprite lands. `OnLayout` fits the sprite into the rectangle and scale
// that the layout pass left in `DrawState` and keeps the results for a renderer. `PictureRect`
// repeats that fitting on the transform's present rectangle, so the two can differ until the next
// layout. `SetNativeSize` goes the other way and sizes the rectangle from the sprite.
void Image::SetNativeSize()
{
    RectTransform* rect = GetRectTransform();
    if (!_sprite || !rect || _sprite->PixelsPerUnit() <= 0)
        return;
    // A sprite at 50 pixels per unit gives 100 / 50 = 2, so a texture rectangle 64 pixels wide
    // asks for 128 units.
    const float units = ReferencePixelsPerUnit / _sprite->PixelsPerUnit();
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(_sprite->TextureRect().Size() * units);
}

Rect Image::PictureRect() const
{
    const RectTransform* rect = GetRectTransform();
    if (!rect)
        return {};
    const Rect world = rect->WorldRect();
    return _preserveAspect && _type == ImageType::Simple ? AspectFitted(world) : world;
}

void Image::OnLayout()
{
    const Rect world = DrawState().WorldRect;
    _drawRect = _preserveAspect && _type == ImageType::Simple ? AspectFitted(world) : world;
    _drawBorder = _type == ImageType::Sliced ? FittedBorder(world) : SpriteBorder{};
}

Rect Image::AspectFitted(Rect world) const
{
    if (!_sprite || world.width <= 0 || world.height <= 0)
        return world;
    const Vector2 spriteSize = _sprite->TextureRect().Size();
    if (spriteSize.x <= 0 || spriteSize.y <= 0)
        return world;
    const RectTransform* rect = GetRectTransform();
    const Vector2 pivot = rect ? rect->Pivot() : Vector2{0.5f, 0.5f};
    const float spriteRatio = spriteSize.x / spriteSize.y;
    Rect fitted = world;
    // A 200 × 100 sprite (ratio 2) in a 100 × 100 rectangle gets height 50; a pivot y of 0.5 then
    // lifts it by 25, and 0 keeps it on the bottom edge.
    if (spriteRatio > world.width / world.height)
    {
        fitted.height = world.width / spriteRatio;
        fitted.y += (world.height - fitted.height) * pivot.y;
    }
    else
    {
        fitted.width = world.height * spriteRatio;
        fitted.x += (world.width - fitted.width) * pivot.x;
    }
    return fitted;
}

SpriteBorder Image::FittedBorder(Rect world) const
{
    if (!_sprite || _sprite->PixelsPerUnit() <= 0)
        return {};
    const SpriteBorder border = _sprite->Border();
    const Vector2 scale = DrawState().Scale;
    const float units = ReferencePixelsPerUnit / _sprite->PixelsPerUnit();
    // The absolute scale keeps the widths positive on a mirrored object.
    SpriteBorder fitted{border.Left * units * std::abs(scale.x), border.Bottom * units * std::abs(scale.y),
                        border.Right * units * std::abs(scale.x), border.Top * units * std::abs(scale.y)};
    // A rectangle narrower or lower than its two borders shows them all, shrunk by one factor, so
    // that round corners stay round.
    const float horizontal = fitted.Left + fitted.Right;
    const float vertical = fitted.Bottom + fitted.Top;
    // The tighter axis decides: borders of 30 + 30 in a width of 40 give 40 / 60, so each side
    // becomes 20 and top and bottom shrink by the same two thirds.
    float shrink = 1;
    if (horizontal > world.width && horizontal > 0)
        shrink = std::min(shrink, world.width / horizontal);
    if (vertical > world.height && vertical > 0)
        shrink = std::min(shrink, world.height / vertical);
    fitted.Left *= shrink;
    fitted.Right *= shrink;
    fitted.Bottom *= shrink;
    fitted.Top *= shrink;
    return fitted;
}

} // namespace Engine
