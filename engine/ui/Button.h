// Button.h
// The standard button: a selectable that fires its click event on a primary-button click.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Selectable.h"

namespace Engine
{

/**
 * A button. A click (down and up on it, no drag) with the primary pointer button fires `OnClick`
 * when the button is active and interactable. Derived buttons may override `OnPointerClick` and
 * hand the click on to this class's handling later.
 */
class Button : public Selectable, public IPointerClickHandler
{
public:
    /** The listeners of a click, called in the order they subscribed. */
    Event<>& OnClick() { return _onClick; }

    /** The standard click handling: fires `OnClick` for the primary button when active and interactable. */
    void OnPointerClick(PointerEventData& eventData) override;

    /**
     * Clicks the button as a finger's tap at `screenPoint` would, when such a tap would reach it: the
     * topmost raycast target there is the button or lies inside it (a popup, an overlay or a hidden
     * button swallows the tap). For the desktop's keys and wheel, which press what a finger could.
     * \returns whether the tap reached the button.
     */
    bool TapAt(Vector2 screenPoint);

private:
    Event<> _onClick;
};

} // namespace Engine
