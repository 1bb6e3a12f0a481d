// TransformExtensions.h
// One-coordinate changes of a UI element's anchored position.
#pragma once

namespace Engine
{
class RectTransform;
}

namespace VantorelLab
{

/** Operations on UI rectangles. */
class TransformExtensions final
{
public:
    /** Sets the horizontal anchored position and keeps the vertical one. */
    static void SetAnchoredPositionX(Engine::RectTransform& rectTransform, float value);
    /** Sets the vertical anchored position and keeps the horizontal one. */
    static void SetAnchoredPositionY(Engine::RectTransform& rectTransform, float value);
};

} // namespace VantorelLab
