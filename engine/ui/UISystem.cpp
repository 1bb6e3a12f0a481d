// UISystem.cpp
// Canvas registry, the layout walk and raycasts.
#include "engine/ui/UISystem.h"

#include "engine/core/Dispatch.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace Engine
{

namespace
{

// Keeps the registered canvases and scroll views and, in each Render stage, moves the scroll
// views, sorts the canvases and walks each canvas's tree from its root down. The walk hands
// position, scale, alpha and clip from parent to child and rebuilds the canvas's graphics list in
// drawing order. Raycast reads those lists backwards, so its answer depends on the last layout.
// Pointer input takes a separate path, from Input straight to the event system.
constexpr size_t ReservedCanvases = 32;

Vector2 Vec2(Vector3 v)
{
    return {v.x, v.y};
}

} // namespace

// The pointer handler and the frame step both capture `this`, so the system must stay at one
// address for as long as they can be called.
UISystem::UISystem(Application& application) : _eventSystem(*this)
{
    _canvases.reserve(ReservedCanvases);
    _scrollRects.reserve(ReservedCanvases);
    application.GetService<Input>().SetPointerHandler(
        [this](const PointerInput& input) { _eventSystem.Process(input); });
    application.AddFrameStep(FrameStage::Render, [this] {
        // Moving first lets the layout pick up the new scroll positions in the same frame.
        MoveScrollRects();
        Layout();
    });
}

UISystem* UISystem::Current()
{
    auto* app = Application::Current();
    return app ? &app->GetService<UISystem>() : nullptr;
}

void UISystem::Layout()
{
    SortCanvases();
    for (Canvas* canvas : _canvases)
        LayoutCanvas(*canvas);
}

Graphic* UISystem::Raycast(Vector2 screenPoint) const
{
    for (auto canvas = _canvases.rbegin(); canvas != _canvases.rend(); ++canvas)
    {
        if (!(*canvas)->IsActiveAndEnabled())
            continue;
        const auto& graphics = (*canvas)->Graphics();
        for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic)
        {
            Graphic& g = **graphic;
            // The group check comes last, so it runs only for a graphic the point already hits.
            if (g.RaycastTarget() && g.IsActiveAndEnabled() && g.HitTest(screenPoint) &&
                CanvasGroup::AllowsRaycasts(g.GetTransform()))
                return &g;
        }
    }
    return nullptr;
}

void UISystem::Register(Canvas& canvas)
{
    // A second entry would lay the canvas out twice in a pass.
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end())
        _canvases.push_back(&canvas);
}

void UISystem::Unregister(Canvas& canvas)
{
    std::erase(_canvases, &canvas);
}

void UISystem::RegisterScrollRect(ScrollRect& scrollRect)
{
    if (std::find(_scrollRects.begin(), _scrollRects.end(), &scrollRect) == _scrollRects.end())
        _scrollRects.push_back(&scrollRect);
}

void UISystem::UnregisterScrollRect(ScrollRect& scrollRect)
{
    std::erase(_scrollRects, &scrollRect);
}

void UISystem::MoveScrollRects()
{
    // Index loop: a move may enable or disable other views.
    for (size_t i = 0; i < _scrollRects.size(); ++i)
    {
        ScrollRect* scrollRect = _scrollRects[i];
        Dispatch([scrollRect] { scrollRect->LateUpdate(); });
    }
}

// The strict comparison leaves ties in place: orders 1, 0, 1 become 0, 1, 1 with the first 1 still
// ahead of the other.
void UISystem::SortCanvases()
{
    // Insertion sort: stable, allocation-free, and near-linear for the few, rarely moving canvases.
    for (size_t i = 1; i < _canvases.size(); ++i)
        for (size_t j = i; j > 0 && _canvases[j - 1]->SortOrder() > _canvases[j]->SortOrder(); --j)
            std::swap(_canvases[j - 1], _canvases[j]);
}

void UISystem::LayoutCanvas(Canvas& canvas)
{
    canvas.ApplyScreen();
    // Clearing the old list first leaves a graphic that the walk no longer reaches without a
    // canvas. The entries are dereferenced, so they must still be alive here.
    for (Graphic* graphic : canvas._graphics)
        graphic->_canvas = nullptr;
    canvas._graphics.clear();
    RectTransform* root = canvas.GetRectTransform();
    if (!root)
        return;
    const Transform* parent = root->Parent();
    // Starts from the parent's values because Visit applies the root's own local position and
    // scale; starting from the root's would count them twice.
    const Inherited top{parent ? Vec2(parent->Position()) : Vector2{},
                        parent ? Vec2(parent->LossyScale()) : Vector2{1, 1},
                        1,
                        false,
                        {}};
    Visit(*root, top, canvas);
}

void UISystem::Visit(Transform& node, const Inherited& above, Canvas& canvas)
{
    const GameObject& object = node.GetGameObject();
    // Returning here leaves out the whole subtree, not just this node.
    if (!object.ActiveInHierarchy() || object.IsDestroyed())
        return;
    Inherited here = above;
    // With (100, 50) and scale 2 above, a local position of (10, 5) lands at (120, 60). Rotation
    // takes no part.
    here.Position = above.Position + Vector2::Scale(above.Scale, Vec2(node.LocalPosition()));
    here.Scale = Vector2::Scale(above.Scale, Vec2(node.LocalScale()));

    if (auto* rect = dynamic_cast<RectTransform*>(&node))
    {
        if (const CanvasGroup* group = rect->_group)
        {
            // Nested groups multiply, so 0.5 inside 0.5 gives 0.25. This runs before the graphic
            // is filled in, so a group also fades the graphic on its own object.
            here.Alpha *= group->Alpha();
        }
        const Rect world = Rect::Transformed(rect->_rect, here.Position, here.Scale);
        if (Graphic* graphic = rect->_graphic; graphic && graphic->IsActiveAndEnabled())
        {
            Color color = graphic->_color * graphic->Tint();
            color.a *= here.Alpha;
            graphic->_drawState = {world, color, here.Clipped, here.Clip, here.Alpha, here.Scale};
            graphic->_canvas = &canvas;
            canvas._graphics.push_back(graphic);
            // Must follow the draw state, which overrides read; Text takes its scale and group
            // alpha from it.
            graphic->OnLayout();
        }
        // Handled after the graphic, so a mask clips its children but not the graphic on its own
        // object. Nested masks narrow the clip: 0 to 100 and 50 to 150 leave 50 to 100.
        if (rect->_mask && rect->_mask->IsActiveAndEnabled())
        {
            here.Clip = here.Clipped ? Rect::Intersect(here.Clip, world) : world;
            here.Clipped = true;
        }
    }
    // Children are added after their parent and later siblings after earlier ones, so they draw on
    // top and are hit first.
    for (size_t i = 0; i < node.ChildCount(); ++i)
        Visit(*node.GetChild(i), here, canvas);
}

} // namespace Engine
