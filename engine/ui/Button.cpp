// Button.cpp
// The standard click handling.
#include "engine/ui/Button.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UISystem.h"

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

bool Button::TapAt(Vector2 screenPoint)
{
    const UISystem* ui = UISystem::Current();
    const Graphic* hit = ui ? ui->Raycast(screenPoint) : nullptr;
    // The tap counts only when the topmost hit is on the button's own object or below it; with no
    // UI system or nothing hit, no click is sent.
    if (!hit || (&hit->GetTransform() != &GetTransform() && !hit->GetTransform().IsChildOf(GetTransform())))
        return false;
    PointerEventData click;
    click.Position = screenPoint;
    click.PressPosition = screenPoint;
    click.EligibleForClick = true;
    // The call is virtual, so a derived button's override handles the tap too. The result stays
    // true even when a disabled or non-interactable button ignores it.
    OnPointerClick(click);
    return true;
}

} // namespace Engine
