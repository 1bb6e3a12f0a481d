// AnimatedButton.cpp
// The press, its animation trigger and the delayed click.
#include "game/ui/AnimatedButton.h"

#include "engine/core/GameObject.h"
#include "engine/routine/RepeatingCalls.h"
#include "engine/tween/Animator.h"
#include "engine/ui/PointerEventData.h"

namespace VantorelLab
{

void AnimatedButton::OnPointerDown(Engine::PointerEventData& eventData)
{
    if (eventData.Button != Engine::PointerButton::Left)
        return; // touches count as the left button
    if (!Interactable)
        return;
    if (!Animator)
        Animator = GetGameObject().GetComponent<Engine::Animator>();
    Press();
}

void AnimatedButton::Press()
{
    if (!IsActiveAndEnabled())
        return;
    if (Animator)
        Animator->SetTrigger(PressTriggerName);
    Engine::Invoke(
        *this, [this] { InvokeOnClickAction(); }, ButtonInvokeDelay);
}

void AnimatedButton::InvokeOnClickAction()
{
    OnClick.Invoke();
}

} // namespace VantorelLab
