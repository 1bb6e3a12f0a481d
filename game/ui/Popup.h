// Popup.h
// The base of the game's popups: a panel that grows in over a dimming background.
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/AnimationCurve.h"
#include "game/ui/PopupNames.h"

#include <any>
#include <functional>
#include <optional>
#include <vector>

namespace Engine
{
class Image;
class RectTransform;
} // namespace Engine

namespace VantorelLab
{

/** What a popup is shown with or closed with; each popup defines the meaning. Empty is none. */
using PopupData = std::vector<std::any>;

/**
 * One of the popups that the popup controller shows over the current screen. The controller
 * activates, animates and deactivates it; the popup answers its background's clicks and may
 * close itself with `Hide()`.
 */
class Popup : public Engine::Component
{
public:
    using PopupClosed = std::function<void(bool cancelled, const PopupData& outData)>;

    /** The alpha of the dimming background while shown. */
    float BackgroundAlpha = 0.35f;
    /** Seconds of the show and of the hide animation. */
    float AnimationDuration = 0.35f;
    /** The full-screen dimming image behind the panel, on an object of its own; wired by the scene. */
    Engine::Image* Background = nullptr;
    /** The panel, which the animations scale; wired by the scene. */
    Engine::RectTransform* UIContainer = nullptr;
    /** The ease of every show and hide tween; with none the tweens' default ease applies. */
    std::optional<Engine::AnimationCurve> AnimationCurve;
    bool CanBeHiddenByBackButton = false;

    /** The callback given to the last `Show`, possibly none. */
    const PopupClosed& Callback() const { return _callback; }
    /** Shown, or still in its hide animation. */
    bool IsShowing() const { return _isShowing; }

    virtual PopupNames Id() const = 0;
    virtual void OnShowing(const PopupData& inData) { (void)inData; }
    /** Plays the closing sound. */
    virtual void OnHiding();
    /** The dimming background was clicked. */
    virtual void OnBackgroundClicked() = 0;

    /** Closes this popup with its animation, through the popup controller. */
    void Hide();

private:
    friend class PopupController;

    PopupClosed _callback;
    bool _isShowing = false;
};

} // namespace VantorelLab
