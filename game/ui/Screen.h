// Screen.h
// The base of the game's full-screen views: safe-area and banner fit, fade and swipe transitions.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/tween/Tween.h"
#include "game/ui/ScreenNames.h"
#include "game/ui/ScreenTransitionInfo.h"

namespace Engine
{
class Canvas;
class CanvasGroup;
class RectTransform;
} // namespace Engine

namespace VantorelLab
{

/**
 * One of the four screens that lie over one another on the canvas. The screen controller shows
 * one at a time; each screen runs its own show and hide transitions and tells the controller
 * while an animated one is running.
 */
class Screen : public Engine::Component
{
public:
    /** The banner's height in pixels, as the maker's services report it; the fit does not ask them. */
    static constexpr float BannerHeight = 200;

    bool HasBannerOnIt = false;
    ScreenTransitionInfo ShowTransition;
    ScreenTransitionInfo HideTransition;
    /** Keeps the banner's strip at the bottom free when the banner is shown over this screen. */
    bool AdjustContentForBanner = false;
    /** Fits the screen to the display's safe area rather than to the whole canvas. */
    bool AdjustSafeArea = false;

    /** The scene's references: the screen's group, its rectangle and the root canvas. */
    void SetReferences(Engine::CanvasGroup* canvasGroup, Engine::RectTransform* rectTransform,
                       Engine::Canvas* canvas);
    /** The screen's group, or none before it was wired or first needed. */
    Engine::CanvasGroup* CanvasGroup() const { return _canvasGroup; }
    /**
     * The group that shows, hides and blocks the screen. A screen the scene gave none uses the
     * group on its object, adding one if needed, so it can be shown before the controller starts.
     */
    Engine::CanvasGroup& Group();

    virtual ScreenNames Id() const = 0;
    virtual void Initialize();
    /**
     * Fits the screen again, after the display changed size (a desktop window was resized); the
     * canvas takes the new size first, so that the fit reads it.
     */
    virtual void Refit();
    /** Runs the show transition; screens that refresh their contents do so after calling this. */
    virtual void Show(bool back, bool immediate);
    virtual void Hide(bool back, bool immediate);
    /** The back key's action on this screen; none by default. */
    virtual void GoBack() {}

protected:
    /**
     * Sets the anchors from the safe area or the canvas, in a centred column no wider than the
     * reference, leaving the banner's strip free if asked.
     */
    void AdjustScreen();
    /** `area` (pixels) narrowed to a centred column of the canvas's reference width. */
    Engine::Rect PortraitColumn(Engine::Rect area) const;
    /** The display's safe area in pixels. */
    Engine::Rect GetSafeArea() const;
    Engine::Canvas& RootCanvas() const { return *_canvas; }
    void Transition(const ScreenTransitionInfo& transitionInfo, bool back, bool immediate, bool show);
    void StartFadeAnimation(const ScreenTransitionInfo& transitionInfo, bool show, float duration);
    void StartSwipeAnimation(const ScreenTransitionInfo& transitionInfo, bool show, bool back,
                             float duration);
    void SetVisibility(bool isVisible);
    void SetInteractivity(bool interactive);

private:
    /**
     * Gives the transition's tween its ease and its end: with `settle` the screen takes the shown or
     * hidden state, and in every case the controller is no longer busy.
     */
    void PlayTransition(Engine::Tween tween, const ScreenTransitionInfo& transitionInfo, bool show,
                        bool settle);

    Engine::CanvasGroup* _canvasGroup = nullptr; // wired by the scene or the controller; never owns
    Engine::RectTransform* _rectTransform = nullptr;
    Engine::Canvas* _canvas = nullptr;
    // The running transition; a new one replaces it, so that its end cannot undo the new one.
    Engine::Tween _transitionTween;
};

} // namespace VantorelLab
