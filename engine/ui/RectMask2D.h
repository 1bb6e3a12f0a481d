// RectMask2D.h
// Clips the graphics below a UI object to its rectangle.
#pragma once

#include "engine/core/Component.h"

namespace Engine
{

/**
 * Clips everything below its object to the object's rectangle, for drawing and for pointers.
 * Nested masks intersect. Must sit on an object with a `RectTransform`.
 */
class RectMask2D final : public Component
{
protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
