// ScrollRect.cpp
// Dragging, rubber-banding, inertia and the elastic return of a scroll view.
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

namespace
{

// Below this many units a second the content is at rest.
constexpr float RestingSpeed = 1;

// Null both for no object and for an object whose transform is not a `RectTransform`, so callers
// test one result.
RectTransform* RectOf(GameObject* object)
{
    return object ? dynamic_cast<RectTransform*>(&object->GetTransform()) : nullptr;
}

float& At(Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

float At(const Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

/** The resistance of dragging `overStretching` units past the edge of a view `viewSize` long. */
float RubberDelta(float overStretching, float viewSize)
{
    // Without a length there is nothing to scale by; the pull comes back whole, so in `OnDrag` it
    // cancels the offset and the content follows the pointer.
    if (viewSize <= 0)
        return overStretching;
    // The result approaches `viewSize` but never reaches it: 100 units over a view of 200 give (1
    // - 1 / 1.275) * 200, about 43.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

/** A critically damped spring from `current` to `target`; `velocity` carries over between calls. */
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    // Keeps `omega` finite when the elasticity is set to 0 or below.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x, staying between 0 and 1 for long frames too: a smooth time of 0.1 and a
    // step of 0.02 give x = 0.4 and a decay of about 0.67.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (output > target))
    {
        output = target;
        velocity = deltaTime > 0 ? (output - target) / deltaTime : 0;
    }
    return output;
}

} // namespace

RectTransform* ScrollRect::Content() const
{
    return RectOf(_content.Get());
}

void ScrollRect::SetContent(RectTransform* content)
{
    _content = content ? &content->GetGameObject() : nullptr;
}

RectTransform* ScrollRect::Viewport() const
{
    RectTransform* viewport = RectOf(_viewport.Get());
    return viewport ? viewport : dynamic_cast<RectTransform*>(&GetTransform());
}

void ScrollRect::SetViewport(RectTransform* viewport)
{
    _viewport = viewport ? &viewport->GetGameObject() : nullptr;
    // A view that is not active gets its mask from `OnEnable` instead.
    if (IsActiveAndEnabled())
        EnsureClipping();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData)
{
    // Stops a glide before any drag begins; an elastic return still goes on, because `LateUpdate`
    // also acts on a non-zero offset.
    if (eventData.Button == PointerButton::Left)
        _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData)
{
    const RectTransform* content = Content();
    const RectTransform* viewport = Viewport();
    if (eventData.Button != PointerButton::Left || !content || !viewport || !IsActiveAndEnabled())
        return;
    // Measured in the viewport's space, since the content's own space moves along with the drag.
    _pointerStartLocalCursor = viewport->ScreenToLocal(eventData.Position);
    _contentStartPosition = content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    const RectTransform* content = Content();
    const RectTransform* viewport = Viewport();
    if (!_dragging || eventData.Button != PointerButton::Left || !content || !viewport ||
        !IsActiveAndEnabled())
        return;
    // The whole way since the drag began, not a step since the last event, so resistance or
    // clamping adds up no error and the content meets the pointer again on the way back.
    const Vector2 pointerDelta = viewport->ScreenToLocal(eventData.Position) - _pointerStartLocalCursor;
    Vector2 position = _contentStartPosition + pointerDelta;
    // The offset is worked out from where the content is now, so it takes the move still to be
    // made, not the target position.
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    // This puts the content exactly at the edge, which is final for clamped movement; elastic
    // movement then gives back the resisted part of the pull.
    position += offset;
    if (_movementType == MovementType::Elastic)
    {
        const Vector2 viewSize = viewport->GetRect().Size();
        for (int axis = 0; axis < 2; ++axis)
            if (At(offset, axis) != 0)
                At(position, axis) -= RubberDelta(At(offset, axis), At(viewSize, axis));
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData)
{
    // The velocity is kept, as `LateUpdate` glides on with it from the next frame.
    if (eventData.Button == PointerButton::Left)
        _dragging = false;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    RectTransform* content = Content();
    if (!content)
        return;
    const Vector2 current = content->AnchoredPosition();
    if (!_horizontal)
        position.x = current.x;
    if (!_vertical)
        position.y = current.y;
    if (position != current)
        content->SetAnchoredPosition(position);
}

void ScrollRect::OnEnable()
{
    EnsureClipping();
    if (auto* ui = UISystem::Current())
        ui->RegisterScrollRect(*this);
}

void ScrollRect::OnDisable()
{
    _dragging = false;
    _velocity = {};
    if (auto* ui = UISystem::Current())
        ui->UnregisterScrollRect(*this);
}

Rect ScrollRect::ContentWorldRect() const
{
    // Needs a content; `CalculateOffset` checks for it before coming here.
    return Content()->WorldRect();
}

Rect ScrollRect::ContentBounds() const
{
    const RectTransform* content = Content();
    const RectTransform* viewport = Viewport();
    const Rect world = ContentWorldRect();
    Vector2 min = viewport->ScreenToLocal(world.Min());
    Vector2 max = viewport->ScreenToLocal(world.Max());
    const Vector2 viewSize = viewport->GetRect().Size();
    const Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis)
    {
        // Content smaller than the view is grown to the view's size around its pivot. With a view
        // of 200 and content of 80, a pivot of 1 adds all 120 below the minimum, holding the
        // content at the top or right; 0.5 adds 60 on each side and centres it.
        const float excess = At(viewSize, axis) - (At(max, axis) - At(min, axis));
        if (excess > 0)
        {
            At(min, axis) -= excess * At(pivot, axis);
            At(max, axis) += excess * (1 - At(pivot, axis));
        }
    }
    return Rect::MinMax(min, max);
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    if (_movementType == MovementType::Unrestricted || !Content() || !Viewport())
        return {};
    const Rect bounds = ContentBounds();
    const Rect view = Viewport()->GetRect();
    const Vector2 min = bounds.Min() + delta;
    const Vector2 max = bounds.Max() + delta;
    Vector2 offset;
    const bool scrolls[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis)
    {
        if (!scrolls[axis])
            continue;
        // The bounds are at least as long as the view, so only one edge can show a gap. For a view
        // from -100 to 100 and bounds from -150 to 150 moved by 70, the minimum is -80 and the
        // offset -20.
        if (At(min, axis) > At(view.Min(), axis))
            At(offset, axis) = At(view.Min(), axis) - At(min, axis);
        else if (At(max, axis) < At(view.Max(), axis))
            At(offset, axis) = At(view.Max(), axis) - At(max, axis);
    }
    return offset;
}

void ScrollRect::LateUpdate()
{
    const RectTransform* content = Content();
    // Unscaled time keeps the view moving when game time is slowed or stopped.
    const float deltaTime = Time::unscaledDeltaTime();
    if (!content || deltaTime <= 0)
        return;
    const Vector2 offset = CalculateOffset({});
    if (!_dragging && (offset != Vector2{} || _velocity != Vector2{}))
    {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis)
        {
            float& speed = At(_velocity, axis);
            if (_movementType == MovementType::Elastic && At(offset, axis) != 0)
            {
                // The spring starts with the speed of the glide or drag, so content that runs past
                // an edge slows and turns back without a jolt.
                At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis),
                                                speed, _elasticity, deltaTime);
                if (std::abs(speed) < RestingSpeed)
                    speed = 0;
            }
            else if (_inertia)
            {
                // The power makes the slowing independent of the frame rate: at 0.135, a speed of
                // 1000 is 135 after one second, however many frames that took.
                speed *= std::pow(_decelerationRate, deltaTime);
                if (std::abs(speed) < RestingSpeed)
                    speed = 0;
                At(position, axis) += speed * deltaTime;
            }
            else
                speed = 0;
        }
        // `position` is not applied yet, so the step is passed as a delta and cut back at the edge
        // before the content moves.
        if (_movementType == MovementType::Clamped)
            position += CalculateOffset(position - content->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (_dragging && _inertia)
    {
        const Vector2 dragVelocity = (content->AnchoredPosition() - _previousPosition) / deltaTime;
        // Blends over about a tenth of a second: a frame of 0.02 s takes 20% of the new speed.
        // Holding the pointer still before release thus lets the speed die away. The cap matters
        // because the lerp itself does not clamp.
        _velocity = Vector2::LerpUnclamped(_velocity, dragVelocity, std::min(1.0f, deltaTime * 10));
    }
    // Recorded in frames without a drag too, so the first frame of a drag measures only its own
    // movement.
    _previousPosition = content->AnchoredPosition();
}

void ScrollRect::EnsureClipping() const
{
    // Adds a mask only where there is none, so repeated calls from `OnEnable` and `SetViewport` do
    // not stack them.
    RectTransform* viewport = Viewport();
    if (viewport && !viewport->GetGameObject().GetComponent<RectMask2D>())
        viewport->GetGameObject().AddComponent<RectMask2D>();
}

} // namespace Engine
