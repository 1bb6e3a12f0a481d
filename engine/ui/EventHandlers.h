// EventHandlers.h
// The interfaces through which components receive pointer and selection events.
#pragma once

namespace Engine
{

struct PointerEventData;

/** The pointer came over the object (a mouse hover, or a finger going down). */
class IPointerEnterHandler
{
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;

protected:
    ~IPointerEnterHandler() = default;
};

/** The pointer left the object. */
class IPointerExitHandler
{
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;

protected:
    ~IPointerExitHandler() = default;
};

/** A pointer went down on the object, or on a child with no down handler of its own. */
class IPointerDownHandler
{
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;

protected:
    ~IPointerDownHandler() = default;
};

/** Sent to the object that took the press, wherever the pointer goes up. */
class IPointerUpHandler
{
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;

protected:
    ~IPointerUpHandler() = default;
};

/** Down and up on the same object, with no drag in between. */
class IPointerClickHandler
{
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;

protected:
    ~IPointerClickHandler() = default;
};

/** A pointer went down on an object that can be dragged; a drag may follow. */
class IInitializePotentialDragHandler
{
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;

protected:
    ~IInitializePotentialDragHandler() = default;
};

/** The pointer that pressed a draggable object moved beyond the drag threshold. */
class IBeginDragHandler
{
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;

protected:
    ~IBeginDragHandler() = default;
};

/** Marks a draggable object: the event system looks for this handler when a pointer goes down. */
class IDragHandler
{
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;

protected:
    ~IDragHandler() = default;
};

/** The pointer that dragged the object went up. */
class IEndDragHandler
{
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;

protected:
    ~IEndDragHandler() = default;
};

/** The object became the event system's selected object. */
class ISelectHandler
{
public:
    virtual void OnSelect() = 0;

protected:
    ~ISelectHandler() = default;
};

/** The object stopped being the event system's selected object. */
class IDeselectHandler
{
public:
    virtual void OnDeselect() = 0;

protected:
    ~IDeselectHandler() = default;
};

} // namespace Engine
