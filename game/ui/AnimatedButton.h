// AnimatedButton.h
// A light button that fires on press, after its press animation has had time to play.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

#include <string>

namespace Engine
{
class Animator;
}

namespace VantorelLab
{

/** Fires `OnClick` `ButtonInvokeDelay` seconds after the primary pointer goes down on it, not on release. */
class AnimatedButton final : public Engine::Component, public Engine::IPointerDownHandler
{
public:
    bool Interactable = true;
    Engine::Event<> OnClick;
    /** The object's animation state machine; taken from the same object when not set. */
    Engine::Animator* Animator = nullptr;
    std::string PressTriggerName = "Pressed";
    /** Seconds. */
    float ButtonInvokeDelay = 0.15f;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    /** Plays the press and schedules the click; nothing while the button is not active. */
    void Press();
    void InvokeOnClickAction();
};

} // namespace VantorelLab
