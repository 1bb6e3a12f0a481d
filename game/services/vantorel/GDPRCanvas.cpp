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
#include "engine/ui/IFont.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/vantorel/GDPRManager.h"
#include "game/services/vantorel/TextLinkOpener.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Vantorel
{

namespace
{

using Engine::Color;
using Engine::Vector2;

using Engine::RectPlacement;

// Builds the consent popup as a tree of UI objects and registers that builder as a template. The
// texts are created empty, and `GDPRManager` later fills them by their order in the hierarchy:
// welcome, description, label shadow, label. Adding, removing or reordering a text here therefore
// needs the same change in its list of contents.
constexpr RectPlacement Stretched = RectPlacement::Stretched();

// The panel's spacing, in units of its canvas (400 high): the texts and the button keep this far
// off the panel's edges and from each other.
constexpr float Padding = 24;
constexpr float TitleGap = 12;
constexpr float TitleHeight = 44;
constexpr int TitleSize = 30;
constexpr int SmallestTitleSize = 14;
// Glyphs are measured at the pixel size they are drawn at, which can run a little wider.
constexpr float TitleSlack = 0.95f;

/**
 * Sizes the panel to what it holds each frame: the title shrinks until it fits on one line, the
 * description's box takes the height of the lines it broke into, and the panel the height of the
 * title, the description and the button with the spacing between them, so no band is left empty.
 * The lines are those of the last layout pass; the width they broke at only changes with the
 * canvas, so a resize settles one frame later.
 */
class PanelFit final : public Engine::Component
{
public:
    PanelFit(Engine::RectTransform& panel, Engine::Text& title, Engine::Text& description,
             Engine::RectTransform& button)
        : _panel(panel), _title(title), _description(description), _button(button)
    {
    }

    void Update() override
    {
        FitTitle();
        const float descriptionHeight = LinesHeight(_description);
        auto& descriptionRect = *_description.GetRectTransform();
        descriptionRect.SetSizeDelta({descriptionRect.SizeDelta().x, descriptionHeight});
        const float height =
            Padding + TitleHeight + TitleGap + descriptionHeight + Padding + _button.SizeDelta().y + Padding;
        _panel.SetSizeDelta({_panel.SizeDelta().x, height});
    }

private:
    void FitTitle()
    {
        const Engine::IFont* font = _title.GetFont();
        const float width = _title.GetRectTransform()->GetRect().width * TitleSlack;
        if (!font || width <= 0)
            return;
        int size = TitleSize;
        while (size > SmallestTitleSize && font->MeasureWidth(_title.GetText(), size) > width)
            --size;
        _title.SetFontSize(size);
    }

    /** The height of `text`'s lines, at least one line's. */
    static float LinesHeight(const Engine::Text& text)
    {
        float top = 0;
        float bottom = 0;
        for (const Engine::TextPiece& piece : text.Pieces())
        {
            top = std::max(top, piece.LocalRect.yMax());
            bottom = std::min(bottom, piece.LocalRect.y);
        }
        const float oneLine = text.GetFont() ? text.GetFont()->LineHeight(text.FontSize()) : 0;
        return std::ceil(std::max(top - bottom, oneLine));
    }

    Engine::RectTransform& _panel;
    Engine::Text& _title;
    Engine::Text& _description;
    Engine::RectTransform& _button;
};

/** A UI object placed under `parent`. */
Engine::GameObject& Place(Engine::Scene& scene, std::string name, Engine::Transform* parent,
                          const RectPlacement& placement)
{
    return Engine::CreateUIObject(scene, std::move(name), parent, placement).GetGameObject();
}

Engine::Text& AddText(Engine::GameObject& object, std::string_view font, int size, Color color,
                      Engine::TextAnchor alignment)
{
    // The text keeps its default raycast setting, so callers whose text must not catch taps turn
    // that off themselves.
    auto& text = object.AddComponent<Engine::Text>();
    text.SetFont(Engine::Fonts::Find(font));
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(alignment);
    return text;
}

Engine::GameObject& BuildButton(Engine::Scene& scene, Engine::Transform& panel,
                                const VantorelLab::Theme& theme)
{
    auto& object = Place(scene, "AcceptButton", &panel,
                         {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, Padding}, theme.Size.ConsentButton});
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
    return object;
}

} // namespace

void GDPRCanvas::Register()
{
    // Must run before `GDPRManager` starts, since that creates the popup by this template name.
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

    auto& welcome = AddText(
        Place(scene, "Welcome", inPanel, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -Padding}, {-40, TitleHeight}}),
        theme.Font.Title, TitleSize, theme.Palette.ConsentText, Engine::TextAnchor::MiddleCenter);
    welcome.SetRaycastTarget(false);

    auto& description =
        Place(scene, "Description", inPanel,
              {{0, 1}, {1, 1}, {0.5f, 1}, {0, -(Padding + TitleHeight + TitleGap)}, {-40, 150}});
    auto& descriptionText =
        AddText(description, theme.Font.Body, 18, theme.Palette.ConsentText, Engine::TextAnchor::UpperCenter);
    descriptionText.SetLineSpacing(1.15f);
    description.AddComponent<TextLinkOpener>();

    auto& button = BuildButton(scene, *inPanel, theme);
    panel.AddComponent<PanelFit>(static_cast<Engine::RectTransform&>(panel.GetTransform()), welcome,
                                 descriptionText, static_cast<Engine::RectTransform&>(button.GetTransform()));
    return root;
}

} // namespace Vantorel
