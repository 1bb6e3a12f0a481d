// UIButton.h
// The game's button: spam-click protection, a delayed click, a disabled alpha, no clicks mid-switch.
#pragma once

#include "engine/ui/Button.h"

#include <limits>

namespace Engine
{
class RectTransform;
}

namespace VantorelLab
{

/**
 * The engine's button with the game's refinements. Clicks made while a screen transition runs
 * are dropped, not delayed until its end.
 */
class UIButton final : public Engine::Button
{
public:
    /** Ignore clicks that follow the last accepted one by less than `SpamClickingThreshold`. */
    bool SpamClickingProtection = false;
    /** Seconds. */
    float SpamClickingThreshold = 0.3f;
    /** Seconds between an accepted click and the click event; deactivating the button cancels it. */
    float InvokeDelay = 0;
    /** The target graphic's alpha while the button is disabled. */
    float DisabledAlpha = 0.5f;

    /** The button's transform as a rectangle, or none. */
    Engine::RectTransform* RectTransform() const;

    void OnPointerClick(Engine::PointerEventData& eventData) override;

protected:
    /** A button left shrunk by an animation comes back at full size. */
    void OnEnable() override;
    void DoStateTransition(Engine::SelectionState state, bool instant) override;

private:
    // Game time, which never runs backwards: a wall clock set back would keep the button silent.
    double _lastClickedAt = -std::numeric_limits<double>::infinity();
};

} // namespace VantorelLab
