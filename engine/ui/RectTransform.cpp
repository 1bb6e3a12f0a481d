// RectTransform.cpp
// Anchor and pivot layout, kept current on every change.
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace Engine
{

namespace
{

// Turns anchors, pivot, anchored position and size delta into a local rectangle and position. The
// setters store their value and call Recalculate, which places this transform and goes on to the
// child rectangles when its own rectangle changed. Moves from outside arrive in OnLocalChanged and
// become a new anchored position; _placedPosition tells them from the layout's own writes.
float Axis(Vector2 v, RectAxis axis)
{
    return axis == RectAxis::Horizontal ? v.x : v.y;
}

// A zero scale cannot be divided out; such an axis maps to the pivot.
float DivideOrZero(float value, float by)
{
    return by == 0 ? 0 : value / by;
}

} // namespace

void RectTransform::SetAnchorMin(Vector2 anchorMin)
{
    _anchorMin = anchorMin;
    Recalculate();
}

void RectTransform::SetAnchorMax(Vector2 anchorMax)
{
    _anchorMax = anchorMax;
    Recalculate();
}

void RectTransform::SetPivot(Vector2 pivot)
{
    _pivot = pivot;
    Recalculate();
}

void RectTransform::SetAnchoredPosition(Vector2 anchoredPosition)
{
    _anchoredPosition = anchoredPosition;
    Recalculate();
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta)
{
    _sizeDelta = sizeDelta;
    Recalculate();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size)
{
    const Vector2 parentSize = ParentRect().Size();
    // In a parent 200 wide, anchors at 0.25 and 0.75 span 100, so asking for a width of 150 stores
    // a size delta of 50.
    const float anchored = Axis(parentSize, axis) * (Axis(_anchorMax, axis) - Axis(_anchorMin, axis));
    Vector2 sizeDelta = _sizeDelta;
    (axis == RectAxis::Horizontal ? sizeDelta.x : sizeDelta.y) = size - anchored;
    SetSizeDelta(sizeDelta);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    const Rect world = WorldRect();
    const float z = Position().z;
    return {Vector3{world.xMin(), world.yMin(), z}, Vector3{world.xMin(), world.yMax(), z},
            Vector3{world.xMax(), world.yMax(), z}, Vector3{world.xMax(), world.yMin(), z}};
}

Rect RectTransform::WorldRect() const
{
    return Rect::Transformed(_rect, Vector2(Position()), Vector2(LossyScale()));
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const
{
    const Vector2 offset = screenPoint - Vector2(Position());
    const Vector2 scale(LossyScale());
    return {DivideOrZero(offset.x, scale.x), DivideOrZero(offset.y, scale.y)};
}

Vector2 RectTransform::LocalToScreen(Vector2 localPoint) const
{
    return Vector2(Position()) + Vector2::Scale(localPoint, Vector2(LossyScale()));
}

void RectTransform::OnParentChanged(bool worldPositionStays)
{
    if (worldPositionStays)
    {
        // Keep the size as well as the place: the new anchors' area may differ from the old one.
        const Vector2 size = _rect.Size();
        // A rectangle 100 wide with anchors 0 and 1, moved under a parent 300 wide, gets a size
        // delta of -200 and stays 100 wide.
        const Vector2 anchoredArea = Vector2::Scale(ParentRect().Size(), _anchorMax - _anchorMin);
        _sizeDelta = size - anchoredArea;
        _rect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
        _anchoredPosition = Vector2(LocalPosition()) - AnchorReference(ParentRect());
    }
    // Without worldPositionStays the anchored values are kept, and the new parent's rectangle
    // decides place and size.
    Recalculate();
}

void RectTransform::OnLocalChanged()
{
    if (Vector2(LocalPosition()) == _placedPosition)
        return; // a scale change, or the layout's own placement
    // A move changes neither size nor pivot, so the rectangle and the children's layout stay valid
    // and no Recalculate is needed.
    _anchoredPosition = Vector2(LocalPosition()) - AnchorReference(ParentRect());
}

Rect RectTransform::ParentRect() const
{
    const auto* parent = dynamic_cast<const RectTransform*>(Parent());
    return parent ? parent->_rect : Rect{};
}

Vector2 RectTransform::AnchorReference(Rect parentRect) const
{
    // For a parent starting at -100 and 200 wide, anchors 0.25 and 0.75 give -50 and 50; pivot 0
    // then picks -50, and pivot 1 picks 50.
    const Vector2 min = parentRect.Min() + Vector2::Scale(_anchorMin, parentRect.Size());
    const Vector2 max = parentRect.Min() + Vector2::Scale(_anchorMax, parentRect.Size());
    return min + Vector2::Scale(_pivot, max - min);
}

void RectTransform::Recalculate()
{
    const Rect parentRect = ParentRect();
    const Vector2 anchoredArea = Vector2::Scale(parentRect.Size(), _anchorMax - _anchorMin);
    const Vector2 size = anchoredArea + _sizeDelta;
    // The pivot is the local origin: a width of 100 with pivot 0.25 runs from -25 to 75.
    const Rect rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};

    const Vector2 position = AnchorReference(parentRect) + _anchoredPosition;
    // Must be set before SetLocalPosition, because OnLocalChanged compares against it to recognise
    // the layout's own placement.
    _placedPosition = position;
    SetLocalPosition({position.x, position.y, LocalPosition().z});

    // Children are laid out from this rectangle alone, so a pure move ends here.
    if (rect == _rect)
        return;
    _rect = rect;
    for (size_t i = 0; i < ChildCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i)))
            child->Recalculate();
}

} // namespace Engine
