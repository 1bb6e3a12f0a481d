// EventSystem.h
// Sends pointer events to the top-most raycast target under each pointer.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace Engine
{

class UISystem;

/**
 * Turns the pointers that `Input` reports into events for the top-most raycast target under them
 * (top canvas first; graphics under groups that do not block raycasts are passed over). Each event
 * goes to the nearest object at or above the hit that has a handler for it:
 * - down: `IPointerDownHandler` (that object, or else the nearest click handler, takes the press);
 *   the nearest `IDragHandler` becomes the drag target and gets `OnInitializePotentialDrag`;
 * - move beyond `DragThreshold` pixels while down: `OnBeginDrag`, then `OnDrag` on every move; the
 *   press then no longer clicks, and a pressed object other than the drag target gets its up at once;
 * - up: `OnPointerUp` to the pressed object, `OnPointerClick` when the pointer goes up over the
 *   object that took the press and no drag began, and `OnEndDrag` when dragging;
 * - enter and exit as the object under a pointer changes.
 * Handlers of objects inactive or disabled at the moment of an event are not called.
 */
class EventSystem final
{
public:
    explicit EventSystem(UISystem& ui);

    /** Pixels a pressed pointer must move before a drag begins. */
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    /** The selected object (the last pressed selectable), or none. */
    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    /** Selects `object` (none clears), sending deselect to the old one and select to the new one. */
    void SetSelectedGameObject(GameObject* object);

    /** Handles one pointer report; `Input` calls it for each in the order they happened. */
    void Process(const PointerInput& input);

private:
    PointerEventData& DataFor(int32_t pointerId);
    void ProcessDown(PointerEventData& data, GameObject* hit);
    void ProcessMove(PointerEventData& data, GameObject* hit);
    void ProcessUp(PointerEventData& data, GameObject* hit);
    void UpdateEnter(PointerEventData& data, GameObject* hit);

    UISystem& _ui;
    std::vector<PointerEventData> _pointers;
    WeakRef<GameObject> _selected;
    float _dragThreshold = 10;
};

} // namespace Engine
