// UIButton.cpp
// Accepting, delaying and dropping clicks, and the disabled look.
#include "game/ui/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/RoutineUtils.h"
#include "game/ui/ScreenController.h"
#include "game/ui/UIImageExtensions.h"

namespace VantorelLab
{

// Filters clicks before the engine's button sees them: one too soon after the last accepted click,
// or during a screen transition, is dropped, and the rest reach the base class at once or after
// InvokeDelay. It also resets the scale on enabling and sets the graphic's alpha by state.
Engine::RectTransform* UIButton::RectTransform() const
{
    return dynamic_cast<Engine::RectTransform*>(&GetTransform());
}

void UIButton::OnPointerClick(Engine::PointerEventData& eventData)
{
    const double now = Engine::Time::time();
    // A dropped click leaves _lastClickedAt alone, so rapid clicking does not lengthen the wait:
    // with 0.3 seconds and a click accepted at 10.0, one at 10.2 is dropped and one at 10.4
    // passes.
    if (SpamClickingProtection && now - _lastClickedAt < SpamClickingThreshold)
        return;
    const ScreenController* screens = ScreenController::Instance();
    if (screens && screens->IsBusy())
        return;
    if (InvokeDelay == 0)
    {
        Button::OnPointerClick(eventData);
    }
    else
    {
        // The standard checks (active, interactable, primary button) apply when the click is handed over.
        RoutineUtils::Schedule(
            *this, [this, click = eventData]() mutable { Button::OnPointerClick(click); }, InvokeDelay);
    }
    _lastClickedAt = now;
}

void UIButton::OnEnable()
{
    Button::OnEnable();
    GetTransform().SetLocalScale(Engine::Vector3::One());
}

void UIButton::DoStateTransition(Engine::SelectionState state, bool instant)
{
    Button::DoStateTransition(state, instant);
    if (Engine::Graphic* graphic = TargetGraphic())
        UIImageExtensions::SetAlpha(*graphic,
                                    state == Engine::SelectionState::Disabled ? DisabledAlpha : 1.0f);
}

} // namespace VantorelLab
