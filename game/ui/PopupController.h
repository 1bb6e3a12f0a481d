// PopupController.h
// Shows one popup at a time with a grow-and-dim animation, hides it in reverse, routes the back key.
#pragma once

#include "game/ui/Popup.h"
#include "game/ui/PopupNames.h"
#include "game/ui/SingletonComponent.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace Engine
{
class Sequence;
}

namespace VantorelLab
{

/**
 * Owns the registry of popups. There is no stack: showing a popup replaces the one on display at
 * once. During an animated hide the controller already reports no popup, while the popup itself
 * is still showing until its animation completes.
 */
class PopupController final : public SingletonComponent<PopupController>
{
public:
    /** `popups` is the registry; lookups take the first popup in this order. */
    explicit PopupController(std::vector<Popup*> popups = {});

    /** A popup is on display and not being hidden. */
    bool IsShowingPopups() const { return _currentPopup != nullptr; }
    Popup* CurrentPopup() const { return _currentPopup; }

    void Show(PopupNames id);
    void Show(PopupNames id, bool animate);
    void Show(PopupNames id, const PopupData& inData);
    void Show(PopupNames id, const PopupData& inData, bool animate);
    void Show(PopupNames id, const PopupData& inData, Popup::PopupClosed popupClosed);
    /** An unregistered id logs a warning and changes nothing. */
    void Show(PopupNames id, const PopupData& inData, Popup::PopupClosed popupClosed, bool animate);
    /** Replaces the popup on display, which vanishes at once; a popup still showing or hiding is left alone.
     */
    void Show(Popup* popup, const PopupData& inData, Popup::PopupClosed popupClosed, bool animate);

    void HideCurrentPopup();
    void HideCurrentPopup(bool animate);
    void Hide(PopupNames popupId);
    void Hide(PopupNames popupId, bool animate);
    void Hide(PopupNames popupId, bool animate, bool hideBackground);
    /** An unregistered id, or a popup that is not showing, does nothing. */
    void Hide(PopupNames popupId, bool animate, bool hideBackground, const PopupData& outData);
    /**
     * Closes `popup`; with `animate` it shrinks and the background fades first. Its callback gets
     * `cancelled` false and `outData` when it is gone.
     */
    void Hide(Popup* popup, bool animate, bool hideBackground, const PopupData& outData);

    /** The first registered popup with this id, or none. */
    Popup* GetPopupById(PopupNames popupId) const;
    /** The first registered popup of type T, or none. */
    template <typename T> T* GetPopup() const
    {
        for (Popup* popup : _popups)
            if (auto* typed = dynamic_cast<T*>(popup))
                return typed;
        return nullptr;
    }

    /** The click handler of the popups' dimming backgrounds. */
    void OnBackgroundClicked();

    /**
     * Whether this frame's back-key press belongs to the popups: a popup was showing when it was
     * first asked in the frame. False when the key did not go down in this frame.
     */
    bool TakesBackKeyPress();

protected:
    /** Every registered popup starts hidden. */
    void Awake() override;
    void Update() override;

private:
    /** Tweens the background to `backgroundAlpha` and the panel's x and y scale to `panelScale`. */
    Engine::Sequence AnimatePanel(Popup& popup, float backgroundAlpha, float panelScale);
    /** The end of a hide: objects deactivated, the callback told, the popup no longer showing. */
    void FinishHiding(Popup& popup, bool hideBackground, const PopupData& outData);

    std::vector<Popup*> _popups; // wired by the scene; never owns
    Popup* _currentPopup = nullptr;
    // Held across Show and Hide; Show calls Hide while holding it. Never contended: main thread only.
    std::recursive_mutex _locker;
    // The keyboard's key fades share this id, so finishing the one finishes the other.
    int32_t _popupAnimationsId = 101;
    int64_t _backKeyFrame = -1;
    bool _backKeyTaken = false;
};

} // namespace VantorelLab
