// PhotoCanvas.h
// The zoomable photo as the views' tests and benchmarks place it: a 1000 × 750 frame near the top of the
// canvas.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/ZoomablePhotoScene.h"
#include "game/ui/Theme.h"

#include <memory>

namespace GameTests
{

/** A root canvas laid out at 1080 × 1920 that matches the display's height, as the game's. */
inline Engine::GameObject& AddPhotoCanvas(Engine::Scene& scene)
{
    auto& canvas = scene.CreateObject("Canvas", std::make_unique<Engine::RectTransform>(), nullptr);
    canvas.AddComponent<Engine::Canvas>();
    auto& scaler = canvas.AddComponent<Engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(1);
    return canvas;
}

/** Builds the photo into a 1000 × 750 frame 120 units below the top of `canvas`, the overlay over all of it.
 */
inline VantorelLab::ZoomablePhotoObjects BuildPhotoOn(Engine::Scene& scene, Engine::GameObject& canvas)
{
    auto& frame = Engine::CreateUIObject(scene, "PhotoFrame", &canvas.GetTransform(),
                                         {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -120}, {1000, 750}});
    return VantorelLab::BuildZoomablePhoto(scene, frame, canvas.GetTransform(),
                                           *canvas.GetComponent<Engine::CanvasScaler>(),
                                           VantorelLab::Theme::Game());
}

} // namespace GameTests
