// Graphic.cpp
// Tint fades, hit tests and registration with the rectangle.
#include "engine/ui/Graphic.h"

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistration.h"

#include <algorithm>

namespace Engine
{

// Works out a graphic's tint, its hit tests and its link to the rectangle. A fade stores only its
// ends, start time and duration, and Tint() derives the present value when asked. Enabling
// registers the graphic with its rectangle; disabling undoes that and takes it off the canvas's
// list.
void Graphic::CrossFadeColor(Color target, float duration)
{
    // Tint() must run before the fields below change, so that a fade cut short goes on from the
    // colour then showing.
    _tintFrom = duration > 0 ? Tint() : target;
    _tintTo = target;
    _tintStart = Time::time();
    _tintDuration = duration;
}

Color Graphic::Tint() const
{
    if (_tintDuration <= 0)
        return _tintTo;
    const float t = static_cast<float>((Time::time() - _tintStart) / _tintDuration);
    return Color::LerpUnclamped(_tintFrom, _tintTo, std::clamp(t, 0.0f, 1.0f));
}

RectTransform* Graphic::GetRectTransform() const
{
    return dynamic_cast<RectTransform*>(&GetTransform());
}

bool Graphic::HitTest(Vector2 screenPoint) const
{
    if (!_drawState.WorldRect.Contains(screenPoint))
        return false;
    return !_drawState.Clipped || _drawState.ClipRect.Contains(screenPoint);
}

void Graphic::OnEnable()
{
    if (auto* rect = RequireRect(*this, "Graphic"))
        rect->_graphic = this;
}

void Graphic::OnDisable()
{
    // Another graphic may hold the link by now, and that one must survive.
    if (auto* rect = GetRectTransform(); rect && rect->_graphic == this)
        rect->_graphic = nullptr;
    // The canvas's list must never hold a graphic that is about to be deleted.
    if (_canvas)
    {
        _canvas->ForgetGraphic(*this);
        _canvas = nullptr;
    }
}

} // namespace Engine
