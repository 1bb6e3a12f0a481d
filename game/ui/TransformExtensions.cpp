// TransformExtensions.cpp
// One-coordinate changes of a UI element's anchored position.
#include "game/ui/TransformExtensions.h"

#include "engine/ui/RectTransform.h"

namespace VantorelLab
{

void TransformExtensions::SetAnchoredPositionX(Engine::RectTransform& rectTransform, float value)
{
    rectTransform.SetAnchoredPosition({value, rectTransform.AnchoredPosition().y});
}

void TransformExtensions::SetAnchoredPositionY(Engine::RectTransform& rectTransform, float value)
{
    rectTransform.SetAnchoredPosition({rectTransform.AnchoredPosition().x, value});
}

} // namespace VantorelLab
