// FramedPhoto.cpp
// The frame's size from the photo's aspect and the bounds.
#include "game/views/FramedPhoto.h"

#include "engine/platform/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>

namespace VantorelLab
{

// Sizes a photo's frame, mat and optional own rectangle to the photo's aspect, with Refit running
// every frame but resizing only when the bounds or the photo's size differ from the last fit; a
// photo of 800 by 400 in bounds of 400 by 300 scales by min(0.5, 0.75) to 400 by 200.
Engine::Vector2 FramedPhoto::Fitted(Engine::Vector2 bounds, Engine::Vector2 photo)
{
    if (photo.x <= 0 || photo.y <= 0 || bounds.x <= 0 || bounds.y <= 0)
        return bounds;
    const float scale = std::min(bounds.x / photo.x, bounds.y / photo.y);
    return {photo.x * scale, photo.y * scale};
}

void FramedPhoto::Refit()
{
    const Engine::Vector2 bounds = _references.Bounds->GetRect().Size();
    const auto& sprite = _references.Photo->GetSprite();
    // Without a sprite the size is zero, for which Fitted returns the whole bounds.
    const Engine::Vector2 photo = sprite ? sprite->TextureRect().Size() : Engine::Vector2{};
    if (_fittedFor && _fittedFor->first == bounds && _fittedFor->second == photo)
        return;
    _fittedFor = std::pair{bounds, photo};
    const Engine::Vector2 fitted = Fitted(bounds, photo);
    const auto size = [](Engine::RectTransform& rect, Engine::Vector2 to) {
        rect.SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, to.x);
        rect.SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, to.y);
    };
    size(*_references.Frame, fitted);
    // The border counts on both sides: a 400 by 200 frame with a border of 10 gets a 420 by 220
    // mat, which may reach past the bounds.
    size(*_references.Mat, fitted + Engine::Vector2{2 * _matBorder, 2 * _matBorder});
    if (_references.PhotoRect)
        size(*_references.PhotoRect, fitted);
}

} // namespace VantorelLab
