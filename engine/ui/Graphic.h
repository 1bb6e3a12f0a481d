// Graphic.h
// The base of everything a canvas draws: colour, raycast target and the state a renderer reads.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"

namespace Engine
{

class Canvas;
class RectTransform;

/** What the last layout pass worked out for a graphic; a renderer draws from this alone. */
struct GraphicDrawState
{
    /** The graphic's rectangle in screen pixels (y up). */
    Rect WorldRect;
    /** The colour to draw: own colour × state tint × the alpha of every group above it. */
    Color DrawColor;
    /** Whether a mask above it clips it, and to what (screen pixels). */
    bool Clipped = false;
    Rect ClipRect;
    /** The product of the alphas of the groups above it (already in `DrawColor`). */
    float GroupAlpha = 1;
    /** Local units to screen pixels along each axis (the world scale). */
    Vector2 Scale{1, 1};
};

/**
 * A drawable UI element. It must sit on an object with a `RectTransform`; one graphic per object.
 * The colour is the element's own; buttons tint it through `CrossFadeColor` without changing it.
 */
class Graphic : public Component
{
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    /** Whether pointers can hit it. */
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    /**
     * Moves the state tint to `target` over `duration` seconds of game time (at once for 0).
     * The tint multiplies the colour when drawn.
     */
    void CrossFadeColor(Color target, float duration);
    /** The tint now. */
    Color Tint() const;

    RectTransform* GetRectTransform() const;
    /** The canvas that drew it in the last layout pass, or none. */
    Canvas* GetCanvas() const { return _canvas; }
    const GraphicDrawState& DrawState() const { return _drawState; }

    /** Whether a pointer at `screenPoint` hits it, by the last layout (rectangle and clip). */
    bool HitTest(Vector2 screenPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /** Called by the layout pass after `DrawState` is set: derived graphics update what they draw. */
    virtual void OnLayout() {}

private:
    friend class Canvas;
    friend class UISystem;

    Color _color = Color::White();
    bool _raycastTarget = true;
    Color _tintFrom = Color::White();
    Color _tintTo = Color::White();
    double _tintStart = 0;
    float _tintDuration = 0;
    Canvas* _canvas = nullptr;
    GraphicDrawState _drawState;
};

} // namespace Engine
