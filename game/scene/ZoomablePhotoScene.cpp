// ZoomablePhotoScene.cpp
// The zoomable photo's objects, components and references.
#include "game/scene/ZoomablePhotoScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/views/PinchableScrollRect.h"
#include "game/views/ZoomIcon.h"
#include "game/views/ZoomablePhoto.h"

#include <string>

namespace VantorelLab
{

namespace
{

using Engine::Color;
using Engine::RectPlacement;
using Engine::Vector2;

constexpr Color Backdrop{0.04f, 0.04f, 0.06f, 0.94f};
constexpr Color ChipShade{0, 0, 0, 0.5f};
// The icon's rectangle reaches the frame's edge, so that its horizontal shift alone places it; the
// chip inside keeps the margin.
constexpr float IconSize = 120;
constexpr float ChipSize = 88;

constexpr RectPlacement Stretched = RectPlacement::Stretched();
constexpr RectPlacement UpperRight{{1, 1}, {1, 1}, {1, 1}, {0, 0}, {IconSize, IconSize}};

Engine::RectTransform& Place(Engine::Scene& scene, std::string name, Engine::Transform& parent,
                             const RectPlacement& placement)
{
    return Engine::CreateUIObject(scene, std::move(name), &parent, placement);
}

/** A dark square chip with a white symbol, centred in `parent`; it takes no taps itself. */
void AddChip(Engine::Scene& scene, Engine::Transform& parent, std::string symbol)
{
    auto& chip = Place(scene, "Chip", parent, RectPlacement::Centred({ChipSize, ChipSize}));
    auto& shade = chip.GetGameObject().AddComponent<Engine::Image>();
    shade.SetColor(ChipShade);
    shade.SetRaycastTarget(false);
    auto& text = Place(scene, "Symbol", chip, Stretched).GetGameObject().AddComponent<Engine::Text>();
    text.SetFont(Engine::Fonts::Find(Engine::Fonts::Bold));
    text.SetFontSize(64);
    text.SetColor(Color::White());
    text.SetAlignment(Engine::TextAnchor::MiddleCenter);
    text.SetText(std::move(symbol));
    text.SetRaycastTarget(false);
}

} // namespace

ZoomablePhotoObjects BuildZoomablePhoto(Engine::Scene& scene, Engine::RectTransform& frame,
                                        Engine::Transform& overlayParent,
                                        const Engine::CanvasScaler& canvasScaler)
{
    // The container holds the photo alone: the photo comes back to it as its last child, and
    // must not land above the zoom button.
    auto& container = Place(scene, "PhotoContainer", frame, Stretched);
    const Vector2 frameSize = frame.GetRect().Size();
    auto& photoRect = Place(scene, "Photo", container, RectPlacement::Centred(frameSize));
    auto& photo = photoRect.GetGameObject().AddComponent<Engine::Image>();
    photo.SetPreserveAspect(true);

    auto& zoomButtonRect = Place(scene, "ZoomButton", frame, Stretched);
    zoomButtonRect.GetGameObject().AddComponent<Engine::Image>().SetColor(Color::Clear());
    auto& zoomButton = zoomButtonRect.GetGameObject().AddComponent<Engine::Button>();
    auto& icon = Place(scene, "ZoomIcon", zoomButtonRect, UpperRight);
    AddChip(scene, icon, "+");
    icon.GetGameObject().AddComponent<ZoomIcon>(&canvasScaler, &icon);

    auto& overlay = Place(scene, "ZoomOverlay", overlayParent, Stretched);
    // The backdrop is the scroll view's own graphic, so a drag anywhere on the overlay pans.
    auto& viewRect = Place(scene, "PhotoScrollRect", overlay, Stretched);
    viewRect.GetGameObject().AddComponent<Engine::Image>().SetColor(Backdrop);
    auto& scrollRect = viewRect.GetGameObject().AddComponent<PinchableScrollRect>();
    scrollRect.SetMovement(Engine::MovementType::Elastic);
    auto& closeRect = Place(scene, "CloseButton", overlay, UpperRight);
    closeRect.GetGameObject().AddComponent<Engine::Image>().SetColor(Color::Clear());
    auto& closeButton = closeRect.GetGameObject().AddComponent<Engine::Button>();
    AddChip(scene, closeRect, "\xC3\x97"); // U+00D7 MULTIPLICATION SIGN

    auto& zoomable = frame.GetGameObject().AddComponent<ZoomablePhoto>(ZoomablePhoto::References{
        &photo, &container, &scrollRect, &icon.GetGameObject(), &overlay.GetGameObject()});
    return {zoomable, zoomButton, closeButton};
}

} // namespace VantorelLab
