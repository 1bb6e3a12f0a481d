// RectPlacement.cpp
// Placing a rectangle, and creating a placed UI object.
#include "engine/ui/RectPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

#include <memory>

namespace Engine
{

// Copies five layout values into a rectangle through its setters, each of which lays it out again
// from all stored values, so the order of the calls does not affect the final layout.
void RectPlacement::ApplyTo(RectTransform& rect) const
{
    rect.SetAnchorMin(AnchorMin);
    rect.SetAnchorMax(AnchorMax);
    rect.SetPivot(Pivot);
    rect.SetAnchoredPosition(AnchoredPosition);
    rect.SetSizeDelta(SizeDelta);
}

RectTransform& CreateUIObject(Scene& scene, std::string name, Transform* parent,
                              const RectPlacement& placement)
{
    auto& object = scene.CreateObject(std::move(name), std::make_unique<RectTransform>(), parent);
    // The object was just given a RectTransform as its transform, which the unchecked cast relies
    // on.
    auto& rect = static_cast<RectTransform&>(object.GetTransform());
    placement.ApplyTo(rect);
    return rect;
}

} // namespace Engine
