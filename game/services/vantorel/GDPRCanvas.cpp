// GDPRCanvas.cpp
// Laying out the consent popup's canvas.
#include "game/services/vantorel/GDPRCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/vantorel/GDPRManager.h"
#include "game/services/vantorel/TextLinkOpener.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"

#include <memory>
#include <string>

namespace Vantorel
{

namespace
{

using Engine::Color;
using Engine::Vector2;

using Engine::RectPlacement;

constexpr RectPlacement Stretched = RectPlacement::Stretched();

/** A UI object placed under `parent`. */
Engine::GameObject& Place(Engine::Scene& scene, std::string name, Engine::Transform* parent,
                          const RectPlacement& placement)
{
    return Engine::CreateUIObject(scene, std::move(name), parent, placement).GetGameObject();
}

Engine::Text& AddText(Engine::GameObject& object, std::string_view font, int size, Color color,
                      Engine::TextAnchor alignment)
{
    auto& text = object.AddComponent<Engine::Text>();
    text.SetFont(Engine::Fonts::Find(font));
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(alignment);
    return text;
}

void BuildButton(Engine::Scene& scene, Engine::Transform& panel, const VantorelLab::Theme& theme)
{
    auto& object = Place(scene, "AcceptButton", &panel,
                         {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 24}, theme.Size.ConsentButton});
    auto& face = object.AddComponent<Engine::Image>();
    face.SetSprite(VantorelLab::Widgets::FrameSprite(VantorelLab::Frame::Pill, theme.Palette.ConsentButton));
    face.SetType(Engine::ImageType::Sliced);
    object.AddComponent<Engine::Button>();
    // The shadow goes first so that the label draws over it.
    RectPlacement shadow = Stretched;
    shadow.AnchoredPosition = {1.5f, -1.5f};
    auto& shadowText = AddText(Place(scene, "LabelShadow", &object.GetTransform(), shadow), theme.Font.Title,
                               24, {0, 0, 0, 0.35f}, Engine::TextAnchor::MiddleCenter);
    shadowText.SetRaycastTarget(false);
    auto& label = AddText(Place(scene, "Label", &object.GetTransform(), Stretched), theme.Font.Title, 24,
                          theme.Palette.TextOnDark, Engine::TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
}

} // namespace

void GDPRCanvas::Register()
{
    Engine::Templates::Register(GDPRManager::CanvasTemplateName, &GDPRCanvas::Build);
}

Engine::GameObject& GDPRCanvas::Build(Engine::Scene& scene, Engine::Transform* parent)
{
    auto& root = scene.CreateObject(GDPRManager::CanvasTemplateName,
                                    std::make_unique<Engine::RectTransform>(), parent);
    root.AddComponent<Engine::Canvas>().SetSortOrder(SortOrder);
    // Matching the width keeps the panel's layout; the consent manager sets the reference.
    root.AddComponent<Engine::CanvasScaler>().SetMatchWidthOrHeight(0);

    const VantorelLab::Theme& theme = VantorelLab::Theme::Game();
    // The shade takes every tap that misses the panel, so the game underneath waits.
    Place(scene, "Shade", &root.GetTransform(), Stretched)
        .AddComponent<Engine::Image>()
        .SetColor(theme.Palette.Dim);

    auto& panel =
        Place(scene, "Panel", &root.GetTransform(), {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, 340}});
    auto& panelFace = panel.AddComponent<Engine::Image>();
    panelFace.SetSprite(
        VantorelLab::Widgets::FrameSprite(VantorelLab::Frame::Tile, theme.Palette.ConsentPanel));
    panelFace.SetType(Engine::ImageType::Sliced);
    Engine::Transform* inPanel = &panel.GetTransform();

    auto& welcome =
        AddText(Place(scene, "Welcome", inPanel, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-40, 44}}),
                theme.Font.Title, 30, theme.Palette.ConsentText, Engine::TextAnchor::MiddleCenter);
    welcome.SetRaycastTarget(false);

    auto& description =
        Place(scene, "Description", inPanel, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -80}, {-40, 150}});
    AddText(description, theme.Font.Body, 18, theme.Palette.ConsentText, Engine::TextAnchor::UpperCenter)
        .SetLineSpacing(1.15f);
    description.AddComponent<TextLinkOpener>();

    BuildButton(scene, *inPanel, theme);
    return root;
}

} // namespace Vantorel
