// UITestScene.h
// A small fixture for UI tests: an application, a scaled canvas and helpers to add rectangles.
#pragma once

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <memory>
#include <string>

namespace UITest
{

/** An application with one root canvas on a screen of the given size. */
struct Scene
{
    explicit Scene(Engine::Vector2 screen = {1080, 1920}, Engine::Vector2 reference = {1080, 1920},
                   float match = 0)
    {
        input.SetScreenSize(screen);
        canvasObject =
            &app.GetScene().CreateObject("Canvas", std::make_unique<Engine::RectTransform>(), nullptr);
        canvas = &canvasObject->AddComponent<Engine::Canvas>();
        auto& scaler = canvasObject->AddComponent<Engine::CanvasScaler>();
        scaler.SetReferenceResolution(reference);
        scaler.SetMatchWidthOrHeight(match);
    }

    /** A rectangle under `parent` (none: the canvas). */
    Engine::RectTransform& Rect(const std::string& name, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                                Engine::Vector2 pivot, Engine::Vector2 position, Engine::Vector2 size,
                                Engine::Transform* parent = nullptr)
    {
        return Engine::CreateUIObject(app.GetScene(), name, parent ? parent : &canvasObject->GetTransform(),
                                      {anchorMin, anchorMax, pivot, position, size});
    }

    /** A centred image of `size` at `position` under `parent` (none: the canvas). */
    Engine::Image& Image(const std::string& name, Engine::Vector2 position, Engine::Vector2 size,
                         Engine::Transform* parent = nullptr)
    {
        auto& rect = Rect(name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size, parent);
        return rect.GetGameObject().AddComponent<Engine::Image>();
    }

    Engine::Application app;
    Engine::Input& input = app.GetService<Engine::Input>();
    Engine::UISystem& ui = app.GetService<Engine::UISystem>();
    Engine::GameObject* canvasObject = nullptr;
    Engine::Canvas* canvas = nullptr;
};

} // namespace UITest
