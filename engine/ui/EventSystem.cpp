// EventSystem.cpp
// Pointer dispatch: press, click, drag, enter and exit.
#include "engine/ui/EventSystem.h"

#include "engine/core/Dispatch.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

namespace
{

constexpr size_t ReservedPointers = 16;

// Disabled components do not count, so a search for a handler passes over them to the parent.
template <typename Handler> bool HasHandler(const GameObject& object)
{
    for (const auto& component : object.Components())
        if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled())
            return true;
    return false;
}

/** The nearest object at or above `object` with an active handler of the kind, or none. */
template <typename Handler> GameObject* FindHandler(GameObject* object)
{
    for (Transform* at = object ? &object->GetTransform() : nullptr; at; at = at->Parent())
        if (HasHandler<Handler>(at->GetGameObject()))
            return &at->GetGameObject();
    return nullptr;
}

/** Calls `call` on every active handler of the kind on `object`; \returns whether there was one. */
template <typename Handler, typename Call> bool Execute(GameObject* object, Call call)
{
    if (!object)
        return false;
    bool handled = false;
    // Index loop: a handler may add components.
    const auto& components = object->Components();
    // The size is read again in each round, so a matching active component appended by a handler
    // is called in this same pass.
    for (size_t i = 0; i < components.size(); ++i)
    {
        auto* handler = dynamic_cast<Handler*>(components[i].get());
        if (!handler || !components[i]->IsActiveAndEnabled())
            continue;
        handled = true;
        // Each handler is dispatched separately, so one that fails does not keep the rest from
        // being called.
        Dispatch([&] { call(*handler); });
    }
    return handled;
}

float Distance(Vector2 a, Vector2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

EventSystem::EventSystem(UISystem& ui) : _ui(ui)
{
    // Pointer entries are handed out by reference, and growing past this capacity would move them.
    _pointers.reserve(ReservedPointers);
}

void EventSystem::SetSelectedGameObject(GameObject* object)
{
    GameObject* old = _selected.Get();
    if (old == object)
        return;
    // Stored before the handlers run: they see the new selection, and selecting the same object
    // again from inside one returns at once.
    _selected = object;
    Execute<IDeselectHandler>(old, [](IDeselectHandler& handler) { handler.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& handler) { handler.OnSelect(); });
}

void EventSystem::Process(const PointerInput& input)
{
    PointerEventData& data = DataFor(input.PointerId);
    data.Button = input.Button;
    // Must come before the position is overwritten: going from x 100 to 130 gives a delta of 30.
    data.Delta = input.Position - data.Position;
    data.Position = input.Position;
    Graphic* hitGraphic = _ui.Raycast(input.Position);
    GameObject* hit = hitGraphic ? &hitGraphic->GetGameObject() : nullptr;
    switch (input.Type)
    {
    case PointerInput::Kind::Down:
        // A finger may land far from where it last lifted; that distance is not movement.
        data.Delta = {};
        ProcessDown(data, hit);
        return;
    case PointerInput::Kind::Move:
        ProcessMove(data, hit);
        return;
    case PointerInput::Kind::Up:
        ProcessUp(data, hit);
        return;
    }
}

// An entry is made the first time an id is seen and then reused, so hover and press state carry
// over from one event to the next.
PointerEventData& EventSystem::DataFor(int32_t pointerId)
{
    auto found = std::find_if(_pointers.begin(), _pointers.end(), [pointerId](const PointerEventData& data) {
        return data.PointerId == pointerId;
    });
    if (found != _pointers.end())
        return *found;
    PointerEventData& added = _pointers.emplace_back();
    added.PointerId = pointerId;
    return added;
}

void EventSystem::ProcessDown(PointerEventData& data, GameObject* hit)
{
    data._down = true;
    data.PressPosition = data.Position;
    data.Dragging = false;
    data.EligibleForClick = true;
    // Set anew for each press and before the handlers below, so a handler that turns it off does
    // so for this press only.
    data.UseDragThreshold = true;
    UpdateEnter(data, hit);

    // Pressing anything but the selected object (or its children) clears the selection.
    if (FindHandler<ISelectHandler>(hit) != _selected.Get())
        SetSelectedGameObject(nullptr);

    // The nearest down handler takes the press. Without one, the nearest click handler is
    // remembered instead, so that it can still get the up and the click.
    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
    if (!press)
        press = FindHandler<IPointerClickHandler>(hit);
    data._press = press;

    // Looked up apart from the press, so the two may differ: a button inside a draggable list
    // takes the press while the list takes the drag.
    GameObject* drag = FindHandler<IDragHandler>(hit);
    data._drag = drag;
    Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& handler) { handler.OnInitializePotentialDrag(data); });
}

void EventSystem::ProcessMove(PointerEventData& data, GameObject* hit)
{
    UpdateEnter(data, hit);
    GameObject* drag = data.PointerDrag();
    if (!data._down || !drag)
        return;
    if (!data.Dragging)
    {
        // Measured from where the press began, not from the last move, so slow movement adds up. A
        // distance equal to the threshold already starts the drag.
        if (data.UseDragThreshold && Distance(data.Position, data.PressPosition) < _dragThreshold)
            return;
        data.Dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
        // A drag is not a tap: no click follows, and the press is over for anything but the dragged object.
        data.EligibleForClick = false;
        if (data.PointerPress() != drag)
        {
            // The pressed object gets its up now and is then forgotten, so the real release does
            // not send it a second one. When the pressed object is also the dragged one, it keeps
            // the press until the release.
            Execute<IPointerUpHandler>(data.PointerPress(),
                                       [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
            data._press = nullptr;
        }
    }
    // The move that starts a drag gets here too, so the begin handler is followed by a first drag
    // call in the same event.
    Execute<IDragHandler>(drag, [&](IDragHandler& handler) { handler.OnDrag(data); });
}

void EventSystem::ProcessUp(PointerEventData& data, GameObject* hit)
{
    // An up without a known press, such as a second up in a row, is ignored.
    if (!data._down)
        return;
    GameObject* press = data.PointerPress();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    // The click handler found under the release point must be the very object that took the press.
    // Releasing on another child of that object still clicks; releasing outside it does not.
    if (data.EligibleForClick && press && press == FindHandler<IPointerClickHandler>(hit))
        Execute<IPointerClickHandler>(press,
                                      [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
    // Comes after up and before the state is cleared, so the end handler still sees the pointer as
    // dragging.
    if (data.Dragging)
        Execute<IEndDragHandler>(data.PointerDrag(),
                                 [&](IEndDragHandler& handler) { handler.OnEndDrag(data); });
    data._down = false;
    data.Dragging = false;
    data.EligibleForClick = false;
    data._press = nullptr;
    data._drag = nullptr;
    // A finger that lifts is no longer over anything; the mouse still hovers.
    if (data.PointerId >= 0)
        UpdateEnter(data, nullptr);
}

void EventSystem::UpdateEnter(PointerEventData& data, GameObject* hit)
{
    // Compares the nearest enter handlers, not the raw hits, so moving between two children of one
    // handler sends nothing.
    GameObject* entered = FindHandler<IPointerEnterHandler>(hit);
    GameObject* old = data.PointerEnter();
    if (entered == old)
        return;
    // Recorded before the calls, so both handlers already see the new object as entered; the old
    // object's exit runs before the new one's enter.
    data._enter = entered;
    Execute<IPointerExitHandler>(old, [&](IPointerExitHandler& handler) { handler.OnPointerExit(data); });
    Execute<IPointerEnterHandler>(entered,
                                  [&](IPointerEnterHandler& handler) { handler.OnPointerEnter(data); });
}

} // namespace Engine
