// PointerEventData.h
// What a pointer handler learns about the pointer it is called for.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Input.h"

#include <cstdint>

namespace Engine
{

/**
 * The state of one pointer (a finger, or a mouse button) as the event system tracks it from the
 * moment it goes down until it goes up. Positions are screen pixels, y up.
 */
struct PointerEventData
{
    int32_t PointerId = 0;
    PointerButton Button = PointerButton::Left;
    Vector2 Position;
    /** Where it went down. */
    Vector2 PressPosition;
    /** How far it moved with this event. */
    Vector2 Delta;
    /** Whether a drag has begun (it moved beyond the drag threshold while down). */
    bool Dragging = false;
    /** Whether going up on the pressed object still clicks it; a drag ends that. */
    bool EligibleForClick = false;
    /** Set to false in an initialize-potential-drag handler to begin dragging on the first move. */
    bool UseDragThreshold = true;

    /** The object that took the press (a down or, without one, a click handler), or none. */
    GameObject* PointerPress() const { return _press.Get(); }
    /** The object that takes the drag, or none. */
    GameObject* PointerDrag() const { return _drag.Get(); }
    /** The object the pointer is over, as the last hit found it, or none. */
    GameObject* PointerEnter() const { return _enter.Get(); }

private:
    friend class EventSystem;

    bool _down = false;
    WeakRef<GameObject> _press;
    WeakRef<GameObject> _drag;
    WeakRef<GameObject> _enter;
};

} // namespace Engine
