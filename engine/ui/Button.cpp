// Button.cpp
// The standard click handling.
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace Engine
{

void Button::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.Button != PointerButton::Left)
        return;
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    _onClick.Invoke();
}

} // namespace Engine
