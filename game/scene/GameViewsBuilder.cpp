// GameViewsBuilder.cpp
// The objects of the board, its boxes and the keyboard, with their settings and references.
#include "game/scene/GameViewsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Sprite.h"
#include "engine/platform/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/Theme.h"
#include "game/ui/UIButton.h"
#include "game/ui/Widgets.h"
#include "game/views/BoardLetterItem.h"
#include "game/views/DedicatedKeyboard.h"
#include "game/views/KeyboardLetterItem.h"
#include "game/views/WordBoard.h"

#include <cmath>
#include <string>
#include <vector>

namespace VantorelLab
{

namespace
{

// Makes a rectangle with a centred pivot and no offset. `sizeDelta` is added to the span between
// the anchors, so it is the whole size when both anchors are the same point, and only an addition
// when they lie apart.
Engine::RectTransform& AddRect(Engine::Scene& scene, const std::string& name, Engine::Transform* parent,
                               Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                               Engine::Vector2 sizeDelta)
{
    return Engine::CreateUIObject(scene, name, parent,
                                  {anchorMin, anchorMax, {0.5f, 0.5f}, {0, 0}, sizeDelta});
}

// A rectangle that fills its parent.
Engine::RectTransform& AddFill(Engine::Scene& scene, const std::string& name, Engine::Transform* parent)
{
    return Engine::CreateUIObject(scene, name, parent, Engine::RectPlacement::Stretched());
}

// Callers get the image back because a box swaps its picture and a key's button targets it.
Engine::Image& AddTile(Engine::Scene& scene, Engine::Transform* parent, Engine::Color color)
{
    auto& image = AddFill(scene, "Background", parent).GetGameObject().AddComponent<Engine::Image>();
    image.SetSprite(Widgets::FrameSprite(Frame::Tile, color));
    // Slicing keeps the rounded corners at their own size while the middle stretches to whatever
    // size the parent takes.
    image.SetType(Engine::ImageType::Sliced);
    return image;
}

// Sets no font size: `BuildKey` sets one on the returned text, while `BuildBoardLetterItem` leaves
// it unset. The letter takes no raycasts, so a tap on it reaches what lies behind, and with rich
// text off it is shown literally.
Engine::Text& AddLetter(Engine::Scene& scene, Engine::Transform* parent, const Theme& theme,
                        Engine::Color color)
{
    auto& text = AddFill(scene, "Letter", parent).GetGameObject().AddComponent<Engine::Text>();
    text.SetFont(Engine::Fonts::Find(theme.Font.Title));
    text.SetAlignment(Engine::TextAnchor::MiddleCenter);
    text.SetWrapping(false);
    text.SetRichTextEnabled(false);
    text.SetColor(color);
    text.SetRaycastTarget(false);
    return text;
}

// An invisible rectangle behind a key or box that takes the taps in the gaps around it: it reaches
// `gaps` / 2 past each edge, so that a tap in a gap goes to the nearer neighbour, while the key's own
// rectangle keeps its size.
void AddTapArea(Engine::Scene& scene, Engine::Transform* parent, Engine::Vector2 gaps)
{
    // The anchors span the parent, so `gaps` is the total growth: a gap of 10 makes the area of a
    // 100-wide key 110 wide, 5 more on each side.
    auto& area =
        Engine::CreateUIObject(scene, "TapArea", parent, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, gaps});
    // The picture is clear but stays a raycast target, which is its whole purpose. It has no
    // button of its own; the button sits on the parent object.
    area.GetGameObject().AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
}

// The four backgrounds of a box, made once and shared by every box of the board.
struct BoxBackgrounds
{
    std::shared_ptr<const Engine::Sprite> Selected, Hinted, Common, Solved;
};

// The tap area is created before the container, so it lies behind the visible parts. Everything
// visible hangs under `UIContainer`, leaving the root to carry the size, the group and the button.
Engine::GameObject& BuildBoardLetterItem(Engine::Scene& scene, Engine::Transform* parent, const Theme& theme,
                                         const BoxBackgrounds& backgrounds)
{
    auto& root = AddRect(scene, "BoardLetterItem", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    Engine::GameObject& object = root.GetGameObject();
    // Only the gaps inside the word's row: a near miss above or below never reaches another word.
    AddTapArea(scene, &root, {theme.Space.BoardGap, 0});
    auto& container = AddFill(scene, "UIContainer", &root);
    Engine::Image& background = AddTile(scene, &container, Engine::Color::White());
    Engine::Text& letter = AddLetter(scene, &container, theme, theme.Palette.BoxLetter);
    // Anchored across the middle 40% of the width, so it scales with the box: in a 100 by 100
    // container it is 40 wide and 6 high, centred 14 above the bottom edge.
    auto& marker = AddRect(scene, "CurrentLetterIcon", &container, {0.3f, 0.14f}, {0.7f, 0.14f}, {0, 6});
    auto& markerImage = marker.GetGameObject().AddComponent<Engine::Image>();
    markerImage.SetColor(theme.Palette.Marker);
    markerImage.SetRaycastTarget(false);

    auto& item = object.AddComponent<BoardLetterItem>();
    item.RectTransform = &root;
    item.CanvasGroup = &object.AddComponent<Engine::CanvasGroup>();
    item.UIContainer = &container;
    // The box dims itself through its group, so the button tints nothing.
    item.Button = &object.AddComponent<UIButton>();
    item.LetterText = &letter;
    item.BackgroundImage = &background;
    item.CurrentLetterIcon = &marker.GetGameObject();
    item.SelectedBackground = backgrounds.Selected;
    item.HintedBackground = backgrounds.Hinted;
    item.CommonBackground = backgrounds.Common;
    item.SolvedBackground = backgrounds.Solved;
    item.WrongColor = theme.Palette.WrongBox;
    item.DisabledAlpha = theme.DisabledAlpha;
    // The capture refers to the component, not to a local, so it stays valid after this function
    // returns. Item and button share one object.
    item.Button->OnClick().Subscribe([&item] { item.OnClick(); });
    return object;
}

// Returns the key complete but inactive. `number` only goes into the object's name.
KeyboardLetterItem& BuildKey(Engine::Scene& scene, Engine::Transform* parent, int number, const Theme& theme)
{
    auto& root =
        AddRect(scene, "Key" + std::to_string(number), parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    Engine::GameObject& object = root.GetGameObject();
    // Wired while inactive: the key wakes, reading its letter's scene colour, once it is complete.
    object.SetActive(false);
    AddTapArea(scene, &root, {theme.Space.KeyGapX, theme.Space.KeyGapY});
    Engine::Image& background = AddTile(scene, &root, theme.Palette.Key);
    Engine::Text& letter = AddLetter(scene, &root, theme, theme.Palette.KeyLetter);
    letter.SetFontSize(theme.Type.KeyLetter);

    auto& key = object.AddComponent<KeyboardLetterItem>();
    key.KeyboardLetterText = &letter;
    key.Button = &object.AddComponent<UIButton>();
    // The button's state look applies to the tile, not to the letter above it.
    key.Button->SetTargetGraphic(&background);
    Widgets(theme).StyleButton(*key.Button);
    key.TutorialLetterColor = theme.Palette.TutorialLetter;
    key.RectTransform = &root;
    key.CanvasGroup = &object.AddComponent<Engine::CanvasGroup>();
    key.Button->OnClick().Subscribe([&key] { key.OnClick(); });
    // This brief activation is what wakes the key, so references the waking needs must be assigned
    // above this line.
    object.SetActive(true);
    object.SetActive(false); // keys are hidden until a word is drawn
    return key;
}

} // namespace

// The four sprites are requested once here, not per box, and each box then holds a share of them.
Engine::TemplateFactory GameViewsBuilder::BoardLetterItemTemplate(const Theme& theme)
{
    const BoxBackgrounds backgrounds{Widgets::FrameSprite(Frame::Tile, theme.Palette.SelectedBox),
                                     Widgets::FrameSprite(Frame::Tile, theme.Palette.HintedBox),
                                     Widgets::FrameSprite(Frame::Tile, theme.Palette.CommonBox),
                                     Widgets::FrameSprite(Frame::Tile, theme.Palette.SolvedBox)};
    // Theme and sprites are captured by value because the factory is kept and called after this
    // function has returned, when the caller's `theme` may be gone.
    return [theme, backgrounds](Engine::Scene& scene, Engine::Transform* parent) -> Engine::GameObject& {
        return BuildBoardLetterItem(scene, parent, theme, backgrounds);
    };
}

// Creates no boxes: the board receives a factory to make them with.
WordBoard& GameViewsBuilder::BuildWordBoard(Engine::RectTransform& container, Engine::Canvas& canvas,
                                            Engine::RectTransform& screen, const Theme& theme)
{
    Engine::Scene& scene = container.GetGameObject().GetScene();
    auto& board = AddFill(scene, "WordBoard", &container).GetGameObject().AddComponent<WordBoard>();
    // Must equal the gap `BuildBoardLetterItem` gives its tap area. With 8 in both, neighbouring
    // areas each reach 4 and meet in the middle; a wider spacing here alone would leave a dead
    // strip, a narrower one would make them overlap.
    board.SpacingX = theme.Space.BoardGap;
    board.SpacingY = theme.Space.BoardGap;
    board.Padding = {24, 24, 16, 16};
    board.MaxLetterSize = theme.Size.MaxBoxSize;
    board.SetReferences(&canvas, BoardLetterItemTemplate(theme), &screen);
    return board;
}

// Unlike the board, which makes boxes from a template, the keyboard gets its full set of keys at
// once.
DedicatedKeyboard& GameViewsBuilder::BuildDedicatedKeyboard(Engine::RectTransform& area,
                                                            Engine::Canvas& canvas, const Theme& theme)
{
    Engine::Scene& scene = area.GetGameObject().GetScene();
    auto& rect = AddFill(scene, "DedicatedKeyboard", &area);
    auto& keyboard = rect.GetGameObject().AddComponent<DedicatedKeyboard>();
    // Both spacings match the gaps `BuildKey` passes to its tap areas, so the areas of
    // neighbouring keys meet halfway; change them together.
    keyboard.SpacingX = theme.Space.KeyGapX;
    keyboard.SpacingY = theme.Space.KeyGapY;
    keyboard.Padding = {24, 24, 12, 12};
    keyboard.SetCanvas(&canvas);
    // Creation order is list order, so index 0 is `Key0` and, with two rows of seven, the last is
    // `Key13`. The list holds plain pointers to keys that are children of `rect`.
    for (int number = 0; number < KeyCount; ++number)
        keyboard.KeyboardLetterItems.push_back(&BuildKey(scene, &rect, number, theme));
    return keyboard;
}

} // namespace VantorelLab
