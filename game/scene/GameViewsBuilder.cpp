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
#include "game/ui/UIButton.h"
#include "game/views/BoardLetterItem.h"
#include "game/views/DedicatedKeyboard.h"
#include "game/views/KeyboardLetterItem.h"
#include "game/views/ViewStyle.h"
#include "game/views/WordBoard.h"

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace VantorelLab
{

namespace
{

constexpr const char* TilePath = "UI/Tile";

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

Engine::Image& AddTile(Engine::Scene& scene, Engine::Transform* parent, Engine::Color color)
{
    auto& image = AddFill(scene, "Background", parent).GetGameObject().AddComponent<Engine::Image>();
    image.SetSprite(GameViewsBuilder::TileSprite(color));
    image.SetType(Engine::ImageType::Sliced);
    return image;
}

Engine::Text& AddLetter(Engine::Scene& scene, Engine::Transform* parent, Engine::Color color)
{
    auto& text = AddFill(scene, "Letter", parent).GetGameObject().AddComponent<Engine::Text>();
    text.SetFont(Engine::Fonts::Find(Engine::Fonts::Bold));
    text.SetAlignment(Engine::TextAnchor::MiddleCenter);
    text.SetWrapping(false);
    text.SetRichTextEnabled(false);
    text.SetColor(color);
    text.SetRaycastTarget(false);
    return text;
}

// The four backgrounds of a box, made once and shared by every box of the board.
struct BoxBackgrounds
{
    std::shared_ptr<const Engine::Sprite> Selected, Hinted, Common, Solved;
};

Engine::GameObject& BuildBoardLetterItem(Engine::Scene& scene, Engine::Transform* parent,
                                         const ViewStyle& style, const BoxBackgrounds& backgrounds)
{
    auto& root = AddRect(scene, "BoardLetterItem", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    Engine::GameObject& object = root.GetGameObject();
    auto& container = AddFill(scene, "UIContainer", &root);
    Engine::Image& background = AddTile(scene, &container, Engine::Color::White());
    Engine::Text& letter = AddLetter(scene, &container, style.BoxLetter);
    auto& marker = AddRect(scene, "CurrentLetterIcon", &container, {0.3f, 0.14f}, {0.7f, 0.14f}, {0, 6});
    auto& markerImage = marker.GetGameObject().AddComponent<Engine::Image>();
    markerImage.SetColor(style.Marker);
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
    item.WrongColor = style.WrongBox;
    item.Button->OnClick().Subscribe([&item] { item.OnClick(); });
    return object;
}

KeyboardLetterItem& BuildKey(Engine::Scene& scene, Engine::Transform* parent, int number,
                             const ViewStyle& style)
{
    auto& root =
        AddRect(scene, "Key" + std::to_string(number), parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    Engine::GameObject& object = root.GetGameObject();
    // Wired while inactive: the key wakes, reading its letter's scene colour, once it is complete.
    object.SetActive(false);
    Engine::Image& background = AddTile(scene, &root, style.Key);
    Engine::Text& letter = AddLetter(scene, &root, style.KeyLetter);
    letter.SetFontSize(64);

    auto& key = object.AddComponent<KeyboardLetterItem>();
    key.KeyboardLetterText = &letter;
    key.Button = &object.AddComponent<UIButton>();
    key.Button->SetTargetGraphic(&background);
    key.TutorialLetterColor = style.TutorialLetter;
    key.RectTransform = &root;
    key.CanvasGroup = &object.AddComponent<Engine::CanvasGroup>();
    key.Button->OnClick().Subscribe([&key] { key.OnClick(); });
    object.SetActive(true);
    object.SetActive(false); // keys are hidden until a word is drawn
    return key;
}

std::shared_ptr<const Engine::Sprite> TintedTile(Engine::Color color)
{
    const auto tile = Engine::Resources::LoadSprite(TilePath);
    if (!tile)
    {
        Engine::Log::Error(std::string("[GameViewsBuilder] The tile ") + TilePath + " is not packed");
        return nullptr;
    }
    // Each state is its own picture, so that a box's tint stays free for the wrong-word flash.
    std::vector<uint8_t> pixels = tile->GetTexture()->Pixels();
    // Every byte value of each channel tinted once: the tile has thousands of bytes, a channel 256 values.
    const float channels[] = {color.r, color.g, color.b, color.a};
    std::array<std::array<uint8_t, 256>, 4> tinted{};
    for (size_t channel = 0; channel < 4; ++channel)
        for (size_t value = 0; value < 256; ++value)
            tinted[channel][value] =
                static_cast<uint8_t>(std::lround(static_cast<float>(value) * channels[channel]));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = tinted[i % 4][pixels[i]];
    auto texture = std::make_shared<Engine::Texture>(tile->GetTexture()->Width(),
                                                     tile->GetTexture()->Height(), std::move(pixels));
    return std::make_shared<Engine::Sprite>(std::move(texture), tile->TextureRect(), tile->Pivot(),
                                            tile->PixelsPerUnit(), tile->Border(), tile->MeshType());
}

} // namespace

std::shared_ptr<const Engine::Sprite> GameViewsBuilder::TileSprite(Engine::Color color)
{
    // The scene asks for a few colours hundreds of times: one picture a colour, alive while used.
    static std::map<std::array<float, 4>, std::weak_ptr<const Engine::Sprite>> tinted;
    std::weak_ptr<const Engine::Sprite>& cached = tinted[{color.r, color.g, color.b, color.a}];
    if (auto shared = cached.lock())
        return shared;
    auto sprite = TintedTile(color);
    cached = sprite;
    return sprite;
}

Engine::TemplateFactory GameViewsBuilder::BoardLetterItemTemplate(const ViewStyle& style)
{
    const BoxBackgrounds backgrounds{TileSprite(style.SelectedBox), TileSprite(style.HintedBox),
                                     TileSprite(style.CommonBox), TileSprite(style.SolvedBox)};
    return [style, backgrounds](Engine::Scene& scene, Engine::Transform* parent) -> Engine::GameObject& {
        return BuildBoardLetterItem(scene, parent, style, backgrounds);
    };
}

WordBoard& GameViewsBuilder::BuildWordBoard(Engine::RectTransform& container, Engine::Canvas& canvas,
                                            Engine::CanvasScaler& canvasScaler, Engine::RectTransform& screen,
                                            const ViewStyle& style)
{
    Engine::Scene& scene = container.GetGameObject().GetScene();
    auto& board = AddFill(scene, "WordBoard", &container).GetGameObject().AddComponent<WordBoard>();
    board.SpacingX = 12;
    board.SpacingY = 12;
    board.Padding = {24, 24, 16, 16};
    board.MaxLetterSize = 120;
    board.SetReferences(&canvas, &canvasScaler, BoardLetterItemTemplate(style), &screen);
    return board;
}

DedicatedKeyboard& GameViewsBuilder::BuildDedicatedKeyboard(Engine::RectTransform& area,
                                                            Engine::Canvas& canvas, const ViewStyle& style)
{
    Engine::Scene& scene = area.GetGameObject().GetScene();
    auto& rect = AddFill(scene, "DedicatedKeyboard", &area);
    auto& keyboard = rect.GetGameObject().AddComponent<DedicatedKeyboard>();
    keyboard.SpacingX = 14;
    keyboard.SpacingY = 18;
    keyboard.Padding = {24, 24, 12, 12};
    keyboard.SetCanvas(&canvas);
    for (int number = 0; number < KeyCount; ++number)
        keyboard.KeyboardLetterItems.push_back(&BuildKey(scene, &rect, number, style));
    return keyboard;
}

} // namespace VantorelLab
