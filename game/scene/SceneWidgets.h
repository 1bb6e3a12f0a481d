// SceneWidgets.h
// The pieces the menus and popups are built from: placed rectangles, tiles, texts and buttons.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectPlacement.h"

#include <functional>
#include <string>

namespace Engine
{
class Image;
class Localize;
class RectTransform;
class Text;
class Transform;
} // namespace Engine

namespace VantorelLab
{

class UIButton;

/** One look for every menu and popup: the rounded tile, the game's fonts and its colours. */
class SceneWidgets final
{
public:
    static constexpr Engine::Color Backdrop{0.11f, 0.13f, 0.19f, 1};
    static constexpr Engine::Color HeaderShade{0.07f, 0.08f, 0.12f, 1};
    static constexpr Engine::Color PanelFace{0.96f, 0.95f, 0.92f, 1};
    static constexpr Engine::Color PanelText{0.16f, 0.16f, 0.22f, 1};
    static constexpr Engine::Color ButtonFace{0.25f, 0.42f, 0.78f, 1};
    static constexpr Engine::Color ConfirmFace{0.30f, 0.68f, 0.36f, 1};
    static constexpr Engine::Color CoinChip{0.16f, 0.18f, 0.26f, 1};
    static constexpr Engine::Color CoinGold{1.0f, 0.78f, 0.18f, 1};
    static constexpr Engine::Vector2 CoinSize{72, 72};

    SceneWidgets() = delete;

    /** A band across the parent, `top` below its upper edge, `margin` in from each side. */
    static constexpr Engine::RectPlacement FromTop(float top, float height, float margin = 0)
    {
        return {{0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-2 * margin, height}};
    }
    /** `size` large, its centre `offset` from the parent's centre. */
    static constexpr Engine::RectPlacement At(Engine::Vector2 offset, Engine::Vector2 size)
    {
        return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, offset, size};
    }

    static Engine::RectTransform& Place(std::string name, Engine::Transform& parent,
                                        const Engine::RectPlacement& placement);
    static Engine::Image& AddImage(Engine::RectTransform& rect, Engine::Color color);
    /** The rounded tile in `color`, 9-sliced to the rectangle. */
    static Engine::Image& AddTile(Engine::RectTransform& rect, Engine::Color color);
    /** A centred text that takes no taps. */
    static Engine::Text& AddText(Engine::RectTransform& rect, int size, Engine::Color color,
                                 bool bold = true);
    /** A text bound to the localization term `term`. */
    static Engine::Localize& AddLocalizedText(Engine::RectTransform& rect, int size, Engine::Color color,
                                              const std::string& term);
    /** A tile button with `label` on it, calling `onClick`. */
    static UIButton& AddButton(Engine::RectTransform& rect, Engine::Color face, const std::string& label,
                               std::function<void()> onClick);
};

} // namespace VantorelLab
