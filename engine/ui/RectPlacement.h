// RectPlacement.h
// Where a UI rectangle sits in its parent, and making an object placed so: what scene builders lay out with.
#pragma once

#include "engine/core/Vector2.h"

#include <string>

namespace Engine
{

class RectTransform;
class Scene;
class Transform;

/** A rectangle's anchors, pivot, anchored position and size delta, as `RectTransform` takes them. */
struct RectPlacement
{
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 AnchoredPosition;
    Vector2 SizeDelta{100, 100};

    /** Filling the parent's rectangle. */
    static constexpr RectPlacement Stretched() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }
    /** `size` large, in the middle of the parent's rectangle. */
    static constexpr RectPlacement Centred(Vector2 size)
    {
        return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size};
    }

    void ApplyTo(RectTransform& rect) const;
};

/**
 * Creates the UI object `name` with a rectangle under `parent` (none: a root object), placed by
 * `placement`.
 * \returns its rectangle.
 */
RectTransform& CreateUIObject(Scene& scene, std::string name, Transform* parent,
                              const RectPlacement& placement);

} // namespace Engine
