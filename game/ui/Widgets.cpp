// Widgets.cpp
// The screens' building pieces.
#include "game/ui/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Sprite.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/Theme.h"
#include "game/ui/UIButton.h"

#include <utility>

namespace VantorelLab
{

namespace
{

// Builds the interface out of rectangles and components: Place makes a child rectangle, and the
// Add methods put an image, text or button on a rectangle's own game object and return what they
// added. Larger pieces are made of smaller ones, so a label button is a framed button with a child
// rectangle that holds a localized text. Frames, texts and icons refuse taps, and AddButton turns
// them back on for its own frame alone, so a tap on a label goes to the button under it. Colours,
// fonts and sizes come from a theme kept by reference, which must outlive the Widgets object.
const char* FramePath(Frame frame)
{
    switch (frame)
    {
    case Frame::Tile:
        return "UI/Tile";
    case Frame::Button:
        return "UI/Button";
    case Frame::Panel:
        return "UI/Panel";
    case Frame::Pill:
        return "UI/Pill";
    }
    // Reached only by a value outside the four enumerators, such as one cast from an integer; it
    // gets the tile's path.
    return "UI/Tile";
}

constexpr const char* CoinPath = "UI/Coin";
constexpr const char* FadePath = "UI/Fade";

} // namespace

Engine::RectTransform& Widgets::Place(std::string name, Engine::Transform& parent,
                                      const Engine::RectPlacement& placement)
{
    // The new object joins its parent's scene, so the parent must already be in one.
    return Engine::CreateUIObject(parent.GetGameObject().GetScene(), std::move(name), &parent, placement);
}

Engine::Image& Widgets::AddImage(Engine::RectTransform& rect, Engine::Color color)
{
    // Unlike AddFrame, this leaves the raycast setting as the component has it. A caller whose
    // picture must let taps through turns it off itself, as AddBackdrop does for its fade.
    auto& image = rect.GetGameObject().AddComponent<Engine::Image>();
    image.SetColor(color);
    return image;
}

std::shared_ptr<const Engine::Sprite> Widgets::FrameSprite(Frame frame, Engine::Color color)
{
    const char* path = FramePath(frame);
    const auto white = Engine::Resources::LoadSprite(path, Engine::Decoding::OnFirstDraw);
    if (!white)
    {
        // A frame that cannot be loaded is logged and gives null, which AddFrame hands on to its
        // image as the sprite.
        Engine::Log::Error(std::string("[Widgets] The frame ") + path + " is not packed");
        return nullptr;
    }
    // The frame's colour is the sprite's tint, so that the image's own colour stays free for flashes and
    // fades; every colour draws the one white texture.
    return std::make_shared<Engine::Sprite>(white->Tinted(color));
}

// The first flag picks the pair and the second the picture in it: `sound` false with `on` true
// gives UI/MusicOn. The result of the load is returned as it is, without the log entry that
// FrameSprite writes.
std::shared_ptr<const Engine::Sprite> Widgets::SwitchSprite(bool sound, bool on)
{
    return Engine::Resources::LoadSprite(sound ? (on ? "UI/SoundOn" : "UI/SoundOff")
                                               : (on ? "UI/MusicOn" : "UI/MusicOff"),
                                         Engine::Decoding::OnFirstDraw);
}

Engine::Image& Widgets::AddFrame(Engine::RectTransform& rect, Frame frame, Engine::Color color)
{
    auto& image = rect.GetGameObject().AddComponent<Engine::Image>();
    image.SetSprite(FrameSprite(frame, color));
    // Slicing keeps the corners at their own size and stretches only the parts between, so one
    // small texture fits rectangles of many sizes.
    image.SetType(Engine::ImageType::Sliced);
    image.SetRaycastTarget(false);
    return image;
}

Engine::Text& Widgets::AddText(Engine::RectTransform& rect, int size, Engine::Color color,
                               std::string_view font) const
{
    auto& text = rect.GetGameObject().AddComponent<Engine::Text>();
    text.SetFont(Engine::Fonts::Find(font));
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(Engine::TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    return text;
}

Engine::Text& Widgets::AddTitle(Engine::RectTransform& rect, int size, Engine::Color color) const
{
    return AddText(rect, size, color, _theme.Font.Title);
}

Engine::Text& Widgets::AddBody(Engine::RectTransform& rect, int size, Engine::Color color) const
{
    Engine::Text& text = AddText(rect, size, color, _theme.Font.Body);
    text.SetWrapping(true);
    return text;
}

Engine::Localize& Widgets::AddLocalizedText(Engine::RectTransform& rect, int size, Engine::Color color,
                                            const std::string& term) const
{
    Engine::Text& text = AddTitle(rect, size, color);
    // AddTitle leaves wrapping alone, so it is turned on here: a translation wider than the
    // rectangle then breaks into lines.
    text.SetWrapping(true);
    return BindTerm(text, term);
}

Engine::Localize& Widgets::BindTerm(Engine::Text& text, const std::string& term)
{
    // The component sits on the text's own game object, so the binding shares that object's
    // lifetime.
    auto& localize = text.GetGameObject().AddComponent<Engine::Localize>();
    localize.SetTerm(term);
    return localize;
}

Engine::Text& Widgets::AddIcon(Engine::RectTransform& rect, std::string_view icon, int size,
                               Engine::Color color) const
{
    Engine::Text& text = AddText(rect, size, color, _theme.Font.Icons);
    // With rich text off, the icon's character is drawn as it is and never read as markup.
    text.SetRichTextEnabled(false);
    text.SetText(std::string(icon));
    return text;
}

Engine::Image& Widgets::AddCoin(Engine::RectTransform& rect)
{
    auto& image = rect.GetGameObject().AddComponent<Engine::Image>();
    image.SetSprite(Engine::Resources::LoadSprite(CoinPath, Engine::Decoding::OnFirstDraw));
    // The coin keeps its proportions even in a rectangle that is not square.
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

void Widgets::StyleButton(UIButton& button) const
{
    // The block is read, changed in one colour and written back, so the colours of the other
    // button states stay as they were.
    Engine::ColorBlock colors = button.Colors();
    colors.DisabledColor = _theme.Palette.DisabledTint;
    button.SetColors(colors);
    button.DisabledAlpha = _theme.DisabledAlpha;
}

UIButton& Widgets::AddButton(Engine::RectTransform& rect, Frame frame, Engine::Color face,
                             std::function<void()> onClick) const
{
    // The frame has to come first, since the button takes it as the graphic that it tints and
    // fades.
    Engine::Image& picture = AddFrame(rect, frame, face);
    // AddFrame has just turned taps off; without this line the pointer would find nothing to hit
    // on the frame.
    picture.SetRaycastTarget(true);
    auto& button = rect.GetGameObject().AddComponent<UIButton>();
    button.SetTargetGraphic(&picture);
    StyleButton(button);
    button.OnClick().Subscribe(std::move(onClick));
    return button;
}

// The label's rectangle is 12 lower than the button and its centre lies 6 higher. On a button 200
// high it is 188 high, reaching from 12 above the lower edge right up to the upper edge.
UIButton& Widgets::AddLabelButton(Engine::RectTransform& rect, Engine::Color face, const std::string& term,
                                  std::function<void()> onClick) const
{
    UIButton& button = AddButton(rect, Frame::Button, face, std::move(onClick));
    // The label keeps clear of the lip and the shadow at the frame's lower edge.
    auto& labelRect = Place("Label", rect, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 6}, {-40, -12}});
    // The match is exact: only the theme's own accent colour gets the accent ink, and a face that
    // differs slightly gets the one for dark faces.
    const Engine::Color ink =
        face == _theme.Palette.Accent ? _theme.Palette.TextOnAccent : _theme.Palette.TextOnDark;
    AddLocalizedText(labelRect, _theme.Type.Button, ink, term);
    return button;
}

UIButton& Widgets::AddIconButton(Engine::RectTransform& rect, Engine::Color face, std::string_view icon,
                                 std::function<void()> onClick) const
{
    UIButton& button = AddButton(rect, Frame::Button, face, std::move(onClick));
    // The same idea as the label's, with smaller numbers: 8 lower and 4 up leaves 8 free at the
    // bottom and nothing at the top.
    AddIcon(Place("Icon", rect, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 4}, {0, -8}}), icon, _theme.Type.Icon,
            _theme.Palette.TextOnDark);
    return button;
}

void Widgets::AddBackdrop(Engine::RectTransform& rect) const
{
    AddImage(rect, _theme.Palette.BackdropBottom);
    // The top colour fades into the bottom one down the rectangle.
    auto& light = Place("BackdropLight", rect, Engine::RectPlacement::Stretched());
    // The fade lies on a child rectangle, so it is drawn over the bottom colour that fills the
    // parent.
    Engine::Image& fade = AddImage(light, _theme.Palette.BackdropTop);
    fade.SetSprite(Engine::Resources::LoadSprite(FadePath, Engine::Decoding::OnFirstDraw));
    fade.SetRaycastTarget(false);
}

Engine::RectTransform& Widgets::AddBackdropAndHeader(Engine::RectTransform& screen) const
{
    AddBackdrop(Place("Background", screen, Engine::RectPlacement::Stretched()));
    // The header is a sibling of the background, and both hang from `screen`. Pieces placed in the
    // returned band are therefore measured from the band and not from the whole screen.
    auto& header = Place("Header", screen, FromTop(0, _theme.Size.HeaderHeight));
    AddImage(header, _theme.Palette.Header);
    return header;
}

CoinChip Widgets::AddCoinChip(Engine::RectTransform& header, std::function<void()> onClick) const
{
    const Theme::Sizes& size = _theme.Size;
    // The negative offset makes AtSide choose the right side, with anchor and pivot both there, so
    // the chip's right edge ends HeaderInset short of the header's. The inset must be above 0: at
    // 0 the offset is no longer negative and the chip would go to the left.
    auto& chip = Place("AddCoinsButton", header, AtSide(-_theme.Space.HeaderInset, size.CoinChip));
    AddButton(chip, Frame::Pill, _theme.Palette.Card, std::move(onClick));
    auto& coin = Place("CoinIcon", chip, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {18, 0}, size.HeaderCoin});
    AddCoin(coin);
    // Between the coin and the plus, room for five digits.
    auto& balance = Place("Coins", chip, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-190, 0}});
    Engine::Text& text = AddTitle(balance, _theme.Type.Button, _theme.Palette.TextOnDark);
    // The balance leaves 190 / 2 = 95 free at each end. The plus uses 14 + 80 = 94 of that on the
    // right, so widening it means narrowing the balance too.
    auto& plus = Place("Plus", chip, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-14, 0}, {80, 80}});
    AddIcon(plus, _theme.Icon.Add, _theme.Type.SmallIcon, _theme.Palette.CoinGold);
    // The result holds references, so it may be used only while the chip's objects exist.
    return {coin, text};
}

} // namespace VantorelLab
