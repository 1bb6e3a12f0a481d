// Canvas.cpp
// Fitting a canvas to the screen and keeping its list of graphics safe.
#include "engine/ui/Canvas.h"

#include "engine/core/Application.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistration.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

namespace
{

constexpr size_t ReservedGraphics = 1024;

} // namespace

Rect Canvas::PixelRect() const
{
    auto* app = Application::Current();
    if (!app)
        return {};
    const Vector2 size = app->GetService<Input>().ScreenSize();
    return {0, 0, size.x, size.y};
}

Rect Canvas::PixelAdjustRect(const RectTransform& rect) const
{
    const Rect world = rect.WorldRect();
    // Corners are rounded rather than the size, so rectangles that share an edge still share it
    // afterwards.
    const Vector2 min{std::round(world.xMin()), std::round(world.yMin())};
    const Vector2 max{std::round(world.xMax()), std::round(world.yMax())};
    const Vector3 scale = rect.LossyScale();
    // Pixels go back to local units through the absolute scale, so mirroring keeps the size
    // positive; a zero scale gives size 0 instead of a division by zero. Edges at 10.4 and 50.6
    // with scale 2 become 10 and 51, so 20.5 units.
    const Vector2 size{scale.x == 0 ? 0 : (max.x - min.x) / std::abs(scale.x),
                       scale.y == 0 ? 0 : (max.y - min.y) / std::abs(scale.y)};
    const Vector2 pivot = rect.Pivot();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

RectTransform* Canvas::GetRectTransform() const
{
    return dynamic_cast<RectTransform*>(&GetTransform());
}

void Canvas::ApplyScreen()
{
    RectTransform* rect = GetRectTransform();
    if (!rect)
        return;
    const Rect screen = PixelRect();
    const auto* scaler = GetGameObject().GetComponent<CanvasScaler>();
    if (scaler && scaler->IsActiveAndEnabled())
    {
        // An expanding canvas holds its reference inside the safe area, where the screens lie.
        auto* app = Application::Current();
        // Without an application the screen size is empty and the scaler answers 1, which keeps
        // the division below away from zero.
        const bool safe = scaler->Expands() && app;
        _scaleFactor =
            scaler->ScaleFactorFor(safe ? app->GetService<Input>().SafeArea().Size() : screen.Size());
    }
    else
        _scaleFactor = 1;
    // The canvas's rectangle is the screen in canvas units, centred on the screen's centre.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetLocalScale({_scaleFactor, _scaleFactor, 1});
    // The local scale multiplies this back up: 1920 pixels at scale 1.5 are 1280 units wide.
    rect->SetSizeDelta(screen.Size() / _scaleFactor);
    rect->SetPosition({screen.Center().x, screen.Center().y, 0});
}

void Canvas::Awake()
{
    _graphics.reserve(ReservedGraphics);
}

void Canvas::OnEnable()
{
    if (!RequireRect(*this, "Canvas"))
        return;
    if (auto* ui = UISystem::Current())
        ui->Register(*this);
    // Fitted here so that sizes are right before the next layout pass.
    ApplyScreen();
}

void Canvas::OnDisable()
{
    // The back pointers are cleared while the list still names the graphics, so none keeps
    // pointing to a canvas that may be going away.
    for (Graphic* graphic : _graphics)
        graphic->_canvas = nullptr;
    _graphics.clear();
    if (auto* ui = UISystem::Current())
        ui->Unregister(*this);
}

void Canvas::ForgetGraphic(const Graphic& graphic)
{
    // Compares addresses and keeps the order of the rest, which is the drawing order; an unlisted
    // graphic changes nothing.
    std::erase(_graphics, &graphic);
}

} // namespace Engine
