// ZoomIcon.h
// Moves the zoom button's icon inwards on displays narrower than the reference layout.
#pragma once

#include "engine/core/Component.h"

namespace Engine
{
class CanvasScaler;
class RectTransform;
} // namespace Engine

namespace VantorelLab
{

/**
 * When created, shifts the icon left by half the width that a canvas of the display's aspect
 * lacks against the reference width at the reference height, so that an icon laid out on the
 * reference width's edge stays on screen. Displays at least as wide as the reference are left alone.
 */
class ZoomIcon final : public Engine::Component
{
public:
    /** Both are required; neither is owned. */
    ZoomIcon(const Engine::CanvasScaler* canvasScaler, Engine::RectTransform* rectTransform)
        : _canvasScaler(canvasScaler), _rectTransform(rectTransform)
    {
    }

protected:
    void Awake() override;

private:
    const Engine::CanvasScaler* _canvasScaler; // wired by the scene; never owns
    Engine::RectTransform* _rectTransform;     // wired by the scene; never owns
};

} // namespace VantorelLab
