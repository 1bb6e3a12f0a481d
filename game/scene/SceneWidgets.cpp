// SceneWidgets.cpp
// Building the menus' and popups' pieces.
#include "game/scene/SceneWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scene/GameViewsBuilder.h"
#include "game/ui/UIButton.h"

namespace VantorelLab
{

// Turns plain rectangles into menu and popup pieces. Place creates a child object in its parent's
// own scene, and the other functions add their components to the object of the rectangle they are
// given. Nothing is stored here, so the returned references are the caller's only handle from
// these calls.
Engine::RectTransform& SceneWidgets::Place(std::string name, Engine::Transform& parent,
                                           const Engine::RectPlacement& placement)
{
    return Engine::CreateUIObject(parent.GetGameObject().GetScene(), std::move(name), &parent, placement);
}

Engine::Image& SceneWidgets::AddImage(Engine::RectTransform& rect, Engine::Color color)
{
    auto& image = rect.GetGameObject().AddComponent<Engine::Image>();
    image.SetColor(color);
    return image;
}

Engine::Image& SceneWidgets::AddTile(Engine::RectTransform& rect, Engine::Color color)
{
    auto& image = rect.GetGameObject().AddComponent<Engine::Image>();
    // The colour is part of the sprite and not the image's tint, which stays free for other uses.
    image.SetSprite(GameViewsBuilder::TileSprite(color));
    image.SetType(Engine::ImageType::Sliced);
    return image;
}

Engine::Text& SceneWidgets::AddText(Engine::RectTransform& rect, int size, Engine::Color color, bool bold)
{
    auto& text = rect.GetGameObject().AddComponent<Engine::Text>();
    text.SetFont(Engine::Fonts::Find(bold ? Engine::Fonts::Bold : Engine::Fonts::Regular));
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(Engine::TextAnchor::MiddleCenter);
    text.SetWrapping(true);
    // A label lies over its button, so it must not catch the tap meant for the button.
    text.SetRaycastTarget(false);
    return text;
}

Engine::Localize& SceneWidgets::AddLocalizedText(Engine::RectTransform& rect, int size, Engine::Color color,
                                                 const std::string& term)
{
    // The text's own reference is dropped: callers get the Localize component and change the
    // wording through its term.
    AddText(rect, size, color);
    auto& localize = rect.GetGameObject().AddComponent<Engine::Localize>();
    localize.SetTerm(term);
    return localize;
}

UIButton& SceneWidgets::AddButton(Engine::RectTransform& rect, Engine::Color face, const std::string& label,
                                  std::function<void()> onClick)
{
    auto& button = rect.GetGameObject().AddComponent<UIButton>();
    // The tile sits on the same object as the button and becomes the graphic the button acts on.
    button.SetTargetGraphic(&AddTile(rect, face));
    button.OnClick().Subscribe(std::move(onClick));
    // This object already carries the tile, so the label goes on a child stretched over it. An
    // empty label creates no child.
    if (!label.empty())
        AddText(Place("Label", rect, Engine::RectPlacement::Stretched()), 56, Engine::Color::White())
            .SetText(label);
    return button;
}

} // namespace VantorelLab
