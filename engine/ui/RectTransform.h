// RectTransform.h
// The rectangle of a UI object: anchors in its parent's rectangle, pivot, position and size.
#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"

#include <array>
#include <cstdint>

namespace Engine
{

class CanvasGroup;
class Graphic;
class RectMask2D;

/** An axis of a rectangle. */
enum class RectAxis : int32_t
{
    Horizontal = 0,
    Vertical = 1
};

/**
 * The transform of a UI object. Its anchors (0..1 over the parent's rectangle) give a reference
 * area; the pivot (0..1 over its own rectangle) is the point that `AnchoredPosition` places,
 * relative to the anchors' reference point; `SizeDelta` is the size beyond the anchors' area.
 * The local position of the transform follows from these at once, and so do the children's when
 * this rectangle changes, so world values can be read right after any change. Setting the local
 * or world position moves the anchored position to match.
 *
 * Coordinates of a screen-space canvas are screen pixels with y growing upwards.
 */
class RectTransform final : public Transform
{
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchorMin);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchorMax);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 anchoredPosition);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 sizeDelta);
    /** Sets the rectangle's size along `axis`, changing the size delta for the current anchors. */
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    /** The rectangle in local coordinates: its lower-left corner relative to the pivot, and its size. */
    Rect GetRect() const { return _rect; }

    /**
     * The four corners in world (screen) coordinates: bottom-left, top-left, top-right, bottom-right.
     */
    std::array<Vector3, 4> GetWorldCorners() const;
    /** The rectangle in world (screen) coordinates. */
    Rect WorldRect() const;
    /** Converts a screen point into this rectangle's local space (relative to its pivot). */
    Vector2 ScreenToLocal(Vector2 screenPoint) const;
    /** Converts a local point (relative to the pivot) into a screen point. */
    Vector2 LocalToScreen(Vector2 localPoint) const;

protected:
    void OnParentChanged(bool worldPositionStays) override;
    void OnLocalChanged() override;

private:
    friend class CanvasGroup;
    friend class Graphic;
    friend class RectMask2D;
    friend class UISystem;

    /** The parent's rectangle; a parent that is not a UI rectangle counts as an empty one at its origin. */
    Rect ParentRect() const;
    /** The point that the anchored position is measured from, in the parent's local space. */
    Vector2 AnchorReference(Rect parentRect) const;
    /** Recomputes the rectangle and the local position, and the children's when the rectangle changed. */
    void Recalculate();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100, 100};
    Rect _rect{-50, -50, 100, 100};
    // Where the layout last put the local position; any other value was set from outside.
    Vector2 _placedPosition;

    // The UI components that sit on this object, registered while they are enabled, so that a
    // layout pass finds them without searching.
    Graphic* _graphic = nullptr;
    CanvasGroup* _group = nullptr;
    RectMask2D* _mask = nullptr;
};

} // namespace Engine
