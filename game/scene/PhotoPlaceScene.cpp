// PhotoPlaceScene.cpp
// The photo's bounds, mat and frame, and what keeps them at the photo's shape.
#include "game/scene/PhotoPlaceScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"
#include "game/views/FramedPhoto.h"

namespace VantorelLab
{

namespace
{

using W = Widgets;

// The panel's face lies inside its shadow's margin; the photo lies inside the face by more than
// the face's round corners take (52 × (1 - 1/√2) ≈ 15 units), so that its square corners stay on it.
constexpr float PanelShadowMargin = 36;
constexpr float PhotoInset = 16;
constexpr float MatBorder = PanelShadowMargin + PhotoInset;
// The mat's face keeps 56 units off the screen's sides and lies between the header and the board.
constexpr float SideMargin = 72;
constexpr float BoundsInset = 26;

} // namespace

PhotoPlace BuildPhotoPlace(Engine::RectTransform& screen, const Theme& theme)
{
    const float height = theme.Size.PlayPhotoHeight - 2 * BoundsInset;
    auto& bounds = W::Place("PhotoBounds", screen,
                            W::FromTop(theme.Size.PlayPhotoTop + BoundsInset, height, SideMargin));
    // Sized by the fit from the first frame on; until then, the bounds of the reference width.
    const Engine::Vector2 size{1080 - 2 * SideMargin, height};
    auto& mat =
        W::Place("PhotoMat", bounds,
                 Engine::RectPlacement::Centred(size + Engine::Vector2{2 * MatBorder, 2 * MatBorder}));
    W::AddFrame(mat, Frame::Panel, theme.Palette.PhotoMat);
    auto& frame = W::Place("PhotoFrame", bounds, Engine::RectPlacement::Centred(size));
    return {bounds, mat, frame};
}

void PhotoPlace::Follow(const Engine::Image& photo, Engine::RectTransform* photoRect) const
{
    Bounds.GetGameObject().AddComponent<FramedPhoto>(
        FramedPhoto::References{&photo, &Bounds, &Frame, &Mat, photoRect}, MatBorder);
}

} // namespace VantorelLab
