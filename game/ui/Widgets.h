// Widgets.h
// The pieces every screen and popup is built from, in the look of the game's theme.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectPlacement.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine
{
class Image;
class Localize;
class RectTransform;
class Sprite;
class Text;
class Transform;
} // namespace Engine

namespace VantorelLab
{

class UIButton;
struct Theme;

/** The generated 9-slice frames of assets/UI, each white so that a tint gives its colour. */
enum class Frame
{
    /** The board's boxes and the keys: a small radius and a lip. */
    Tile,
    /** Buttons: a larger radius, a lip and a soft shadow below. */
    Button,
    /** Popups and cards: a large radius and a soft shadow all round. */
    Panel,
    /** Badges and chips: a pill. */
    Pill,
};

/** A coin chip's parts: the coin the flying coins land on, and the balance. */
struct CoinChip
{
    Engine::Transform& Coin;
    Engine::Text& Balance;
};

/**
 * Builds pieces in one theme's colours, fonts and sizes: placed rectangles, frames, texts, icons
 * and buttons. Sizes are in units of the 1080 x 1920 canvas. Their pictures are decoded when first
 * drawn, so that screens and popups not shown yet cost no decoding.
 */
class Widgets final
{
public:
    explicit Widgets(const Theme& theme) : _theme(theme) {}

    const Theme& Look() const { return _theme; }

    /** A band across the parent, `top` below its upper edge, `margin` in from each side. */
    static constexpr Engine::RectPlacement FromTop(float top, float height, float margin = 0)
    {
        return {{0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-2 * margin, height}};
    }
    /** A band across the parent, `bottom` above its lower edge. */
    static constexpr Engine::RectPlacement FromBottom(float bottom, float height)
    {
        return {{0, 0}, {1, 0}, {0.5f, 0}, {0, bottom}, {0, height}};
    }
    /** `size` large, centred across the parent, `top` below its upper edge. */
    static constexpr Engine::RectPlacement CentredFromTop(float top, Engine::Vector2 size)
    {
        return {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -top}, size};
    }
    /** `size` large, its centre `offset` from the parent's centre. */
    static constexpr Engine::RectPlacement At(Engine::Vector2 offset, Engine::Vector2 size)
    {
        return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, offset, size};
    }
    /** `size` large, centred on the parent's left (`x` > 0) or right (`x` < 0) edge moved by `x`. */
    static constexpr Engine::RectPlacement AtSide(float x, Engine::Vector2 size)
    {
        const float side = x < 0 ? 1.0f : 0.0f;
        return {{side, 0.5f}, {side, 0.5f}, {side, 0.5f}, {x, 0}, size};
    }

    static Engine::RectTransform& Place(std::string name, Engine::Transform& parent,
                                        const Engine::RectPlacement& placement);
    static Engine::Image& AddImage(Engine::RectTransform& rect, Engine::Color color);
    /** The 9-sliced `frame` in `color`; it takes no taps unless a button makes it its graphic. */
    static Engine::Image& AddFrame(Engine::RectTransform& rect, Frame frame, Engine::Color color);
    /**
     * The white `frame` tinted `color` (its one texture, decoded when first drawn); none when it is not
     * packed.
     */
    static std::shared_ptr<const Engine::Sprite> FrameSprite(Frame frame, Engine::Color color);

    /** The settings' switch picture of the sound or the music, on or off. */
    static std::shared_ptr<const Engine::Sprite> SwitchSprite(bool sound, bool on);

    /** A centred text in the font `font` that takes no taps. */
    Engine::Text& AddText(Engine::RectTransform& rect, int size, Engine::Color color,
                          std::string_view font) const;
    /** A centred title-font text. */
    Engine::Text& AddTitle(Engine::RectTransform& rect, int size, Engine::Color color) const;
    /** A centred, wrapping body-font text. */
    Engine::Text& AddBody(Engine::RectTransform& rect, int size, Engine::Color color) const;
    /** Binds `text` to the localization term `term` (empty: set later). */
    static Engine::Localize& BindTerm(Engine::Text& text, const std::string& term);
    /** A wrapping title-font text bound to the localization term `term` (empty: set later). */
    Engine::Localize& AddLocalizedText(Engine::RectTransform& rect, int size, Engine::Color color,
                                       const std::string& term) const;
    /** The icon `icon` (one character of the icon font) filling `rect`. */
    Engine::Text& AddIcon(Engine::RectTransform& rect, std::string_view icon, int size,
                          Engine::Color color) const;
    /** The generated coin picture. */
    static Engine::Image& AddCoin(Engine::RectTransform& rect);

    /** A `frame` button in `face` calling `onClick`, dimmed as the theme says when disabled. */
    UIButton& AddButton(Engine::RectTransform& rect, Frame frame, Engine::Color face,
                        std::function<void()> onClick) const;
    /** A button labelled with the localized text of `term`. */
    UIButton& AddLabelButton(Engine::RectTransform& rect, Engine::Color face, const std::string& term,
                             std::function<void()> onClick) const;
    /** A square button showing `icon`. */
    UIButton& AddIconButton(Engine::RectTransform& rect, Engine::Color face, std::string_view icon,
                            std::function<void()> onClick) const;
    /** Makes `button` dim as the theme says when it is disabled. */
    void StyleButton(UIButton& button) const;

    /** The backdrop's colour fading down over all of `rect`. */
    void AddBackdrop(Engine::RectTransform& rect) const;
    /** The screen's full backdrop and its header band, which it returns. */
    Engine::RectTransform& AddBackdropAndHeader(Engine::RectTransform& screen) const;
    /** The balance chip at the header's right, with the coin and a plus; opens the video offer. */
    CoinChip AddCoinChip(Engine::RectTransform& header, std::function<void()> onClick) const;

private:
    const Theme& _theme;
};

} // namespace VantorelLab
