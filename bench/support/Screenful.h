// Screenful.h
// The screenful of UI the layout and render benchmarks share: 60 grouped rows of five 9-sliced images and a
// label.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace Bench
{

constexpr int ScreenfulRows = 60;
constexpr int ScreenfulImagesPerRow = 5;

/** Adds 300 images of `sprite` and 60 texts of `fontSize` under `parent`, which spans a 1080 × 1920 screen.
 */
inline void AddScreenful(Engine::Scene& scene, Engine::Transform& parent,
                         const std::shared_ptr<Engine::Sprite>& sprite, int fontSize)
{
    for (int row = 0; row < ScreenfulRows; ++row)
    {
        auto& panel = Engine::CreateUIObject(
            scene, "Row", &parent,
            {{0, 1}, {1, 1}, {0.5f, 1}, {0, -32.0f * static_cast<float>(row)}, {-40, 30}});
        panel.GetGameObject().AddComponent<Engine::CanvasGroup>().SetAlpha(0.9f);
        for (int column = 0; column < ScreenfulImagesPerRow; ++column)
        {
            auto& cell = Engine::CreateUIObject(scene, "Cell", &panel,
                                                {{0.2f * static_cast<float>(column), 0},
                                                 {0.2f * static_cast<float>(column + 1), 1},
                                                 {0.5f, 0.5f},
                                                 {0, 0},
                                                 {-4, -4}});
            auto& image = cell.GetGameObject().AddComponent<Engine::Image>();
            image.SetSprite(sprite);
            image.SetType(Engine::ImageType::Sliced);
        }
        // Its panel exactly: a rectangle's own size would stick out of it.
        auto& label = Engine::CreateUIObject(scene, "Label", &panel, Engine::RectPlacement::Stretched());
        auto& text = label.GetGameObject().AddComponent<Engine::Text>();
        text.SetFontSize(fontSize);
        text.SetText("Level <color=#1A88FF>" + std::to_string(row + 1) +
                     "</color> of the week's daily challenges");
    }
}

} // namespace Bench
