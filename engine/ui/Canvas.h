// Canvas.h
// A screen-space root canvas: fills the screen, has a sort order and collects what it draws.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"

#include <vector>

namespace Engine
{

class Graphic;
class RectTransform;

/**
 * A screen-space canvas on a root object with a `RectTransform`. It covers the whole screen; a
 * `CanvasScaler` on the same object sets its scale, otherwise one canvas unit is one pixel.
 * Canvases with a higher sort order are drawn later (on top) and get pointers first; within a
 * canvas graphics are drawn in hierarchy order, so a later sibling is on top.
 */
class Canvas final : public Component
{
public:
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int sortOrder) { _sortOrder = sortOrder; }
    /** Canvas units to screen pixels. */
    float ScaleFactor() const { return _scaleFactor; }
    /** The screen in pixels: (0, 0, width, height). */
    Rect PixelRect() const;
    /**
     * The rectangle of `rect` (under this canvas) with its screen corners rounded to whole
     * pixels, in `rect`'s local units.
     */
    Rect PixelAdjustRect(const RectTransform& rect) const;
    RectTransform* GetRectTransform() const;

    /** The graphics of the last layout pass in drawing order (the last one is on top). */
    const std::vector<Graphic*>& Graphics() const { return _graphics; }

    /** Fits the canvas to the screen's current size and its scaler; the layout pass calls it too. */
    void ApplyScreen();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Graphic;
    friend class UISystem;

    void ForgetGraphic(const Graphic& graphic);

    int _sortOrder = 0;
    float _scaleFactor = 1;
    std::vector<Graphic*> _graphics;
};

} // namespace Engine
