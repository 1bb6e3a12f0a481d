// CanvasScaler.cpp
// The scale of a canvas for a screen size.
#include "engine/ui/CanvasScaler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

void CanvasScaler::SetReferenceResolution(Vector2 resolution)
{
    _referenceResolution = resolution;
    RefitCanvas();
}

void CanvasScaler::SetMatchWidthOrHeight(float match)
{
    _matchWidthOrHeight = match;
    RefitCanvas();
}

void CanvasScaler::SetExpands(bool expands)
{
    _expands = expands;
    RefitCanvas();
}

void CanvasScaler::OnEnable()
{
    RefitCanvas();
}

void CanvasScaler::OnDisable()
{
    RefitCanvas();
}

void CanvasScaler::RefitCanvas() const
{
    if (auto* canvas = GetGameObject().GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled())
        canvas->ApplyScreen();
}

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const
{
    if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
        return 1;
    if (_expands)
        return std::min(screenSize.x / _referenceResolution.x, screenSize.y / _referenceResolution.y);
    // Blending in log space makes a screen twice as wide and half as high come out at scale 1.
    const float logWidth = std::log2(screenSize.x / _referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / _referenceResolution.y);
    const float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

} // namespace Engine
