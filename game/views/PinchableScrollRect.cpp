// PinchableScrollRect.cpp
// Pinch and wheel zoom over the scroll view, and the pan held off while fingers pinch.
#include "game/views/PinchableScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace VantorelLab
{

void PinchableScrollRect::OnEndDrag(Engine::PointerEventData& eventData)
{
    // The base ends its own drag first, so the callback runs after that. The callback is optional,
    // and calling an empty `std::function` would throw.
    ScrollRect::OnEndDrag(eventData);
    if (OnReleasedDrag)
        OnReleasedDrag();
}

void PinchableScrollRect::Awake()
{
    Engine::Input::Current().SetMultiTouchEnabled(true);
}

void PinchableScrollRect::Update()
{
    // Locked leaves before the touches are looked at, so the pinch flags also keep their values
    // until it is cleared.
    if (Locked)
        return;
    const Engine::Input& input = Engine::Input::Current();
    // Exactly two touches pinch. A third finger ends the pinch, and going back to two starts a new
    // one with a fresh distance and zoom.
    if (input.TouchCount() == 2)
    {
        if (!_isPinching)
        {
            _isPinching = true;
            OnPinchStart();
        }
        OnPinch();
    }
    else
    {
        _isPinching = false;
        // Lifting one of two fingers ends the pinch but not the pan block; otherwise the finger
        // left behind would start dragging the photo.
        if (input.TouchCount() == 0)
            _blockPan = false;
    }
    // Pinch and wheel only set the target zoom, so the scale is moved last and already heads for
    // this frame's target.
    ZoomByWheel(input);
    FollowZoom();
}

void PinchableScrollRect::SetContentAnchoredPosition(Engine::Vector2 position)
{
    // Both the scroll view's moves and the shift that `FollowZoom` makes for the wheel pass
    // through here.
    if (_isPinching || _blockPan)
        return;
    ScrollRect::SetContentAnchoredPosition(position);
}

Engine::Rect PinchableScrollRect::ContentWorldRect() const
{
    const Engine::RectTransform* content = Content();
    // The image must sit on the content's own object; without one the base's rectangle is used.
    const auto* picture = content->GetGameObject().GetComponent<Engine::Image>();
    return picture ? picture->PictureRect() : ScrollRect::ContentWorldRect();
}

void PinchableScrollRect::OnPinchStart()
{
    _initialPinchDistance = PinchDistance(Engine::Input::Current());
    // The target is remembered, not the content's present scale, which may still be on its way
    // there.
    _initialZoom = CurrentZoom;
    _blockPan = true;
    // Without this, the scale would go on being pinned to the place of an earlier wheel turn
    // during the pinch.
    _wheelFocus.reset();
}

void PinchableScrollRect::OnPinch()
{
    const float distance = PinchDistance(Engine::Input::Current());
    if (_initialPinchDistance <= 0)
    {
        // Fingers that went down on one spot give no scale to compare with: start from here.
        _initialPinchDistance = distance;
        return;
    }
    // The ratio is taken to the pinch's start, not to the last frame, so errors do not add up.
    // From zoom 1 and distance 200, spreading to 300 gives 1.5; spreading to 500 gives 2.5, held
    // at the default `MaxZoom` of 2.
    CurrentZoom = std::clamp(_initialZoom * distance / _initialPinchDistance, MinZoom, MaxZoom);
}

float PinchableScrollRect::Distance(Engine::Vector2 pos1, Engine::Vector2 pos2) const
{
    const Engine::RectTransform* content = Content();
    if (!content)
        return 0;
    const Engine::Vector2 between = content->ScreenToLocal(pos2) - content->ScreenToLocal(pos1);
    return std::hypot(between.x, between.y);
}

float PinchableScrollRect::PinchDistance(const Engine::Input& input) const
{
    const Engine::RectTransform* content = Content();
    if (!content)
        return 0;
    // The content's scale is multiplied back in so that the zoom does not feed on itself. Fingers
    // 300 apart at scale 1 measure 150 in the content's space at scale 2, and 150 * 2 is 300
    // again. Reads touches 0 and 1, so it needs two touches down.
    return Distance(input.GetTouch(0).Position, input.GetTouch(1).Position) * content->LocalScale().x;
}

void PinchableScrollRect::ZoomByWheel(const Engine::Input& input)
{
    const float notches = input.MouseScrollDelta().y;
    if (notches == 0 || _isPinching || !IsUnderMouse(input))
        return;
    // Each notch multiplies, so turning back undoes it: from 1, two notches give 1.21, and two the
    // other way return to 1 if no bound was hit.
    CurrentZoom = std::clamp(CurrentZoom * std::pow(WheelZoomStep, notches), MinZoom, MaxZoom);
    // Kept after the wheel stops, because the scale needs several more frames to arrive.
    _wheelFocus = input.MousePosition();
}

bool PinchableScrollRect::IsUnderMouse(const Engine::Input& input) const
{
    const Engine::UISystem* ui = Engine::UISystem::Current();
    const Engine::Graphic* hit = ui ? ui->Raycast(input.MousePosition()) : nullptr;
    if (!hit)
        return false;
    const Engine::Transform& hitTransform = hit->GetTransform();
    // Only the topmost graphic under the mouse is looked at, so anything drawn above that belongs
    // to another branch turns the wheel off here.
    return &hitTransform == &GetTransform() || hitTransform.IsChildOf(GetTransform());
}

void PinchableScrollRect::FollowZoom()
{
    Engine::RectTransform* content = Content();
    if (!content)
        return;
    const Engine::Vector3 scale = content->LocalScale();
    // The approach covers a share of the remaining gap and would go on in ever smaller steps; this
    // ends it once the gap is 0.001 or less.
    if (std::abs(scale.x - CurrentZoom) <= _pinchThreshold)
        return;
    // At the default speed of 10, a frame of 0.016 s closes 16% of the gap. The cap matters
    // because the lerp is unclamped: a frame longer than 0.1 s would otherwise carry the scale
    // past the target.
    const float step = std::clamp(ZoomLerpSpeed * Engine::Time::deltaTime(), 0.0f, 1.0f);
    // The wheel zooms about the pointer: the point of the photo under it stays under it.
    const std::optional<Engine::Vector2> pinned =
        _wheelFocus ? std::optional(content->ScreenToLocal(*_wheelFocus)) : std::nullopt;
    // The point under the pointer had to be read before this line, since the same screen position
    // maps to another point of the photo afterwards.
    content->SetLocalScale(
        Engine::Vector3::LerpUnclamped(scale, {CurrentZoom, CurrentZoom, CurrentZoom}, step));
    if (!pinned)
        return;
    const auto* view = dynamic_cast<const Engine::RectTransform*>(&GetTransform());
    const Engine::Vector2 drifted = content->LocalToScreen(*pinned);
    // Both positions are taken in the view's space and their difference is added: if the pointer
    // is at x 50 and the photo's point has drifted to 58, the content moves by -8.
    SetContentAnchoredPosition(content->AnchoredPosition() + view->ScreenToLocal(*_wheelFocus) -
                               view->ScreenToLocal(drifted));
}

} // namespace VantorelLab
