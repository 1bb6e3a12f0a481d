// MenuWidgets.h
// The pieces the menu screens are built from: placed rectangles, panels, texts and buttons.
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

/** One look for the menu screens: the game's fonts and colours, in units of the 1080 x 1920 canvas. */
class MenuWidgets final
{
public:
    static constexpr Engine::Color Backdrop{0.11f, 0.13f, 0.19f, 1};
    static constexpr Engine::Color HeaderShade{0.07f, 0.08f, 0.12f, 1};
    static constexpr Engine::Color PanelShade{0.16f, 0.18f, 0.26f, 1};
    static constexpr Engine::Color ButtonFace{0.25f, 0.42f, 0.78f, 1};
    static constexpr Engine::Color PlayFace{0.30f, 0.68f, 0.36f, 1};
    static constexpr Engine::Color ChallengeFace{0.93f, 0.55f, 0.18f, 1};
    static constexpr Engine::Color BadgeFace{0.90f, 0.22f, 0.25f, 1};
    static constexpr Engine::Color CoinGold{1.0f, 0.78f, 0.18f, 1};
    static constexpr Engine::Color SoftText{0.78f, 0.80f, 0.88f, 1};
    static constexpr float HeaderHeight = 150;

    MenuWidgets() = delete;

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
    /** The rounded tile of the board and keys in `color`, 9-sliced to the rectangle. */
    static Engine::Image& AddTile(Engine::RectTransform& rect, Engine::Color color);
    /** A centred text that takes no taps. */
    static Engine::Text& AddText(Engine::RectTransform& rect, int size, Engine::Color color,
                                 bool bold = true);
    /** A wrapping text bound to the localization term `term` (empty: the code sets it later). */
    static Engine::Localize& AddLocalizedText(Engine::RectTransform& rect, int size, Engine::Color color,
                                              const std::string& term);
    /** A tile button in `face` with `label` on it, calling `onClick`. */
    static UIButton& AddButton(Engine::RectTransform& rect, Engine::Color face, const std::string& label,
                               std::function<void()> onClick);
    /** The screen's full backdrop and its header band, which it returns. */
    static Engine::RectTransform& AddBackdropAndHeader(Engine::RectTransform& screen);
};

} // namespace VantorelLab
