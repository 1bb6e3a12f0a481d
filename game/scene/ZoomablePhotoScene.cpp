// ZoomablePhotoScene.cpp
// The zoomable photo's objects, components and references.
#include "game/scene/ZoomablePhotoScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/SafeAreaOffset.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"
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

constexpr RectPlacement Stretched = RectPlacement::Stretched();

Engine::RectTransform& Place(Engine::Scene& scene, std::string name, Engine::Transform& parent,
                             const RectPlacement& placement)
{
    return Engine::CreateUIObject(scene, std::move(name), &parent, placement);
}

// The icon's rectangle reaches the frame's edge, so that its horizontal shift alone places it; the
// chip inside keeps the margin.
RectPlacement UpperRight(const Theme& theme)
{
    return {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {theme.Size.ZoomIcon, theme.Size.ZoomIcon}};
}

/** A dark round chip with a white icon, centred in `parent`; it takes no taps itself. */
void AddChip(const Widgets& w, Engine::Transform& parent, std::string_view icon)
{
    const Theme& theme = w.Look();
    auto& chip =
        Widgets::Place("Chip", parent, RectPlacement::Centred({theme.Size.ZoomChip, theme.Size.ZoomChip}));
    Widgets::AddFrame(chip, Frame::Pill, theme.Palette.ZoomChip);
    // Smaller than the chip's face by more than a letter's surroundings, so that a bright photo
    // never shows right beside the icon.
    w.AddIcon(Widgets::Place("Icon", chip, Stretched), icon, theme.Type.SmallIcon, theme.Palette.TextOnDark);
}

} // namespace

ZoomablePhotoObjects BuildZoomablePhoto(Engine::Scene& scene, Engine::RectTransform& frame,
                                        Engine::Transform& overlayParent,
                                        const Engine::CanvasScaler& canvasScaler, const Theme& theme)
{
    const Widgets w(theme);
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
    auto& icon = Place(scene, "ZoomIcon", zoomButtonRect, UpperRight(theme));
    AddChip(w, icon, theme.Icon.Zoom);
    icon.GetGameObject().AddComponent<ZoomIcon>(&canvasScaler, &icon);

    auto& overlay = Place(scene, "ZoomOverlay", overlayParent, Stretched);
    // The backdrop is the scroll view's own graphic, so a drag anywhere on the overlay pans.
    auto& viewRect = Place(scene, "PhotoScrollRect", overlay, Stretched);
    viewRect.GetGameObject().AddComponent<Engine::Image>().SetColor(theme.Palette.ZoomBackdrop);
    auto& scrollRect = viewRect.GetGameObject().AddComponent<PinchableScrollRect>();
    scrollRect.SetMovement(Engine::MovementType::Elastic);
    auto& closeRect = Place(scene, "CloseButton", overlay, UpperRight(theme));
    closeRect.GetGameObject().AddComponent<SafeAreaOffset>(closeRect);
    closeRect.GetGameObject().AddComponent<Engine::Image>().SetColor(Color::Clear());
    auto& closeButton = closeRect.GetGameObject().AddComponent<Engine::Button>();
    AddChip(w, closeRect, theme.Icon.Close);

    auto& zoomable = frame.GetGameObject().AddComponent<ZoomablePhoto>(ZoomablePhoto::References{
        &photo, &container, &scrollRect, &icon.GetGameObject(), &overlay.GetGameObject(), &zoomButton});
    return {zoomable, zoomButton, closeButton};
}

} // namespace VantorelLab
