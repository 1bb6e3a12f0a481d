// UISystem.h
// The application's UI: its canvases, the per-frame layout pass, raycasts and the event system.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/Rect.h"
#include "engine/ui/EventSystem.h"

#include <vector>

namespace Engine
{

class Canvas;
class Graphic;
class ScrollRect;
class IFont;
class Transform;

/**
 * The application's UI service. In the render stage of every frame (or on an explicit `Layout`
 * call) it fits each enabled canvas to the screen and walks it in hierarchy order, filling every
 * graphic's `DrawState` (screen rectangle, colour after tint and group alpha, clip rectangle) and
 * the canvas's drawing list; a renderer then draws `Canvases()` in order, each canvas's
 * `Graphics()` in order. A pass over an unchanged tree allocates nothing. Before the layout the
 * render stage moves the scroll views that glide or spring back, after every update of the frame.
 */
class UISystem final : public IApplicationService
{
public:
    explicit UISystem(Application& application);

    /** The UI of the application alive now, or none when there is no application. */
    static UISystem* Current();

    /** Lays out every enabled canvas. */
    void Layout();
    /** The enabled canvases by sort order, lowest (drawn first) to highest; ties keep their enabling order.
     */
    const std::vector<Canvas*>& Canvases() const { return _canvases; }
    /**
     * The top-most graphic under `screenPoint` that takes raycasts: by the last layout's order and
     * rectangles, top canvas first and within it the last drawn first, but by the groups' blocking
     * as it is now; none when nothing is hit.
     */
    Graphic* Raycast(Vector2 screenPoint) const;
    EventSystem& GetEventSystem() { return _eventSystem; }

    /** The font of texts that set none (the renderer provides it); may be none. */
    const IFont* DefaultFont() const { return _defaultFont; }
    void SetDefaultFont(const IFont* font) { _defaultFont = font; }

    /**
     * Whether every frame is drawn and presented, even one that shows what was presented last (which
     * a shell otherwise skips): a display of frame times wants the cost of a whole frame.
     */
    bool RedrawsEveryFrame() const { return _redrawEveryFrame; }
    void SetRedrawEveryFrame(bool redraw) { _redrawEveryFrame = redraw; }

private:
    friend class Canvas;
    friend class ScrollRect;

    /** What a node of the walk inherits from above it. */
    struct Inherited
    {
        Vector2 Position;
        Vector2 Scale;
        float Alpha;
        bool Clipped;
        Rect Clip;
    };

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void RegisterScrollRect(ScrollRect& scrollRect);
    void UnregisterScrollRect(ScrollRect& scrollRect);
    void MoveScrollRects();
    void SortCanvases();
    void LayoutCanvas(Canvas& canvas);
    void Visit(Transform& node, const Inherited& above, Canvas& canvas);

    std::vector<Canvas*> _canvases;
    std::vector<ScrollRect*> _scrollRects;
    EventSystem _eventSystem;
    const IFont* _defaultFont = nullptr;
    bool _redrawEveryFrame = false;
};

} // namespace Engine
