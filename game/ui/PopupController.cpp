// PopupController.cpp
// Showing and hiding popups, their animations, background clicks and the back key.
#include "game/ui/PopupController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/media/MediaController.h"
#include "game/ui/CommonLogger.h"
#include "game/ui/UIImageExtensions.h"

#include <fmt/format.h>

#include <utility>

namespace VantorelLab
{

namespace
{

// Runs the popups of a screen: the Show overloads taking an id look the popup up and end in the
// Show that takes a pointer, and the Hide overloads end in their pointer counterpart in the same
// way. Both drive AnimatePanel, whose tweens share one id, so running tweens are completed before
// new ones are built. Two pieces of state overlap: _currentPopup is cleared as soon as a hide has
// begun, while the popup's own _isShowing stays set until FinishHiding. Background clicks and the
// back key act on _currentPopup alone, so a popup that is shrinking gets neither.
void SetBackgroundActive(const Popup& popup, bool active)
{
    if (popup.Background)
        popup.Background->GetGameObject().SetActive(active);
}

void SetBackgroundAlpha(const Popup& popup, float alpha)
{
    if (popup.Background)
        UIImageExtensions::SetAlpha(*popup.Background, alpha);
}

void SetPanelScale(const Popup& popup, Engine::Vector3 scale)
{
    if (popup.UIContainer)
        popup.UIContainer->SetLocalScale(scale);
}

} // namespace

PopupController::PopupController(std::vector<Popup*> popups) : _popups(std::move(popups)) {}

void PopupController::Awake()
{
    SingletonComponent::Awake();
    for (Popup* popup : _popups)
    {
        if (!popup)
            continue;
        // Direct deactivation, not Hide: no closing sound plays and no callback runs for popups
        // that were never shown.
        popup->GetGameObject().SetActive(false);
        SetBackgroundActive(*popup, false);
    }
}

void PopupController::Show(PopupNames id)
{
    Show(id, PopupData{}, Popup::PopupClosed{}, true);
}

void PopupController::Show(PopupNames id, bool animate)
{
    Show(id, PopupData{}, Popup::PopupClosed{}, animate);
}

void PopupController::Show(PopupNames id, const PopupData& inData)
{
    Show(id, inData, Popup::PopupClosed{}, true);
}

void PopupController::Show(PopupNames id, const PopupData& inData, bool animate)
{
    Show(id, inData, Popup::PopupClosed{}, animate);
}

void PopupController::Show(PopupNames id, const PopupData& inData, Popup::PopupClosed popupClosed)
{
    Show(id, inData, std::move(popupClosed), true);
}

void PopupController::Show(PopupNames id, const PopupData& inData, Popup::PopupClosed popupClosed,
                           bool animate)
{
    Popup* popup = GetPopupById(id);
    if (!popup)
    {
        CommonLogger::LogWarn(fmt::format("Popup with id {0} is not defined!", ToString(id)));
        return;
    }
    Show(popup, inData, std::move(popupClosed), animate);
}

void PopupController::Show(Popup* popup, const PopupData& inData, Popup::PopupClosed popupClosed,
                           bool animate)
{
    if (!popup)
        return;
    const std::lock_guard lock(_locker);
    if (popup->_isShowing)
        return; // also a popup whose hide animation still runs
    PlaySound(Sfx::PopupOpen);
    // The replaced popup goes without animation, so its callback has run, with empty data, before
    // the new popup becomes current. With no current popup this call returns at once.
    Hide(_currentPopup, false, true, {});
    Engine::Tweens::Complete(_popupAnimationsId); // finishes a hide animation that still runs
    _currentPopup = popup;
    // Set before the objects are activated and OnShowing runs, so a nested Show of the same popup
    // returns early.
    popup->_isShowing = true;
    popup->_callback = std::move(popupClosed);
    popup->GetGameObject().SetActive(true);
    SetBackgroundActive(*popup, true);
    if (animate)
    {
        // The start values must be in place before the tweens are built: with the defaults, alpha
        // runs from 0 to 0.35 and scale from 0 to 1 in 0.35 seconds.
        SetBackgroundAlpha(*popup, 0);
        SetPanelScale(*popup, {0, 0, 0});
        AnimatePanel(*popup, popup->BackgroundAlpha, 1);
    }
    else
    {
        // The background keeps the alpha the last animation left it at.
        SetPanelScale(*popup, Engine::Vector3::One());
    }
    // Comes last, so the popup fills itself in while its object is already active and it is the
    // current popup.
    popup->OnShowing(inData);
}

void PopupController::HideCurrentPopup()
{
    Hide(_currentPopup, true, true, {});
}

void PopupController::HideCurrentPopup(bool animate)
{
    Hide(_currentPopup, animate, true, {});
}

void PopupController::Hide(PopupNames popupId)
{
    Hide(GetPopupById(popupId), true, true, {});
}

void PopupController::Hide(PopupNames popupId, bool animate)
{
    Hide(GetPopupById(popupId), animate, true, {});
}

void PopupController::Hide(PopupNames popupId, bool animate, bool hideBackground)
{
    Hide(GetPopupById(popupId), animate, hideBackground, {});
}

void PopupController::Hide(PopupNames popupId, bool animate, bool hideBackground, const PopupData& outData)
{
    Hide(GetPopupById(popupId), animate, hideBackground, outData);
}

void PopupController::Hide(Popup* popup, bool animate, bool hideBackground, const PopupData& outData)
{
    if (!popup)
        return;
    const std::lock_guard lock(_locker);
    if (!popup->_isShowing)
        return;
    // Reached while an animated hide still runs, since _currentPopup has been let go by then. The
    // outData of this second call is dropped; the callback gets the data of the first.
    if (popup != _currentPopup)
    {
        // It is in its hide animation already: finish that rather than close it a second time.
        Engine::Tweens::Complete(_popupAnimationsId);
        return;
    }
    popup->OnHiding();
    // Ends a show animation that is still running, as its tweens would otherwise compete with the
    // hide for the same alpha and scale. The next two lines then set the fully shown state, so
    // every hide starts from there, even one asked for halfway through the show.
    Engine::Tweens::Complete(_popupAnimationsId);
    SetBackgroundAlpha(*popup, popup->BackgroundAlpha);
    SetPanelScale(*popup, Engine::Vector3::One());
    // The lambda holds its own copy of outData, because the caller's object may be gone when the
    // animation ends.
    if (animate)
        AnimatePanel(*popup, 0, 0).OnComplete([this, popup, hideBackground, outData] {
            FinishHiding(*popup, hideBackground, outData);
        });
    else
        FinishHiding(*popup, hideBackground, outData);
    // The controller lets go at once; the popup stays visible until its animation ends.
    _currentPopup = nullptr;
}

void PopupController::FinishHiding(Popup& popup, bool hideBackground, const PopupData& outData)
{
    // With hideBackground false the background object stays active, though an animated hide has
    // still faded it to alpha 0.
    if (hideBackground)
        SetBackgroundActive(popup, false);
    popup.GetGameObject().SetActive(false);
    // The popup still counts as showing during its callback, so a Show of this same popup from
    // inside it does nothing.
    if (popup._callback)
        popup._callback(false, outData);
    popup._isShowing = false;
}

Engine::Sequence PopupController::AnimatePanel(Popup& popup, float backgroundAlpha, float panelScale)
{
    Engine::Sequence sequence = Engine::Tweens::Sequence(popup);
    sequence.SetId(_popupAnimationsId);
    const float duration = popup.AnimationDuration;
    const auto eased = [&popup](Engine::Tween tween) {
        if (popup.AnimationCurve)
            tween.SetEase(*popup.AnimationCurve);
        return tween;
    };
    if (Engine::Image* background = popup.Background)
    {
        Engine::Color target = background->GetColor();
        target.a = backgroundAlpha;
        // Everything is inserted at time 0, so the fade and both scale tweens run side by side and
        // the sequence lasts one duration.
        sequence.Insert(
            0, eased(Engine::Tweens::To<Engine::Color>(
                   *background, [background] { return background->GetColor(); },
                   [background](Engine::Color color) { background->SetColor(color); }, target, duration)));
    }
    if (Engine::RectTransform* panel = popup.UIContainer)
    {
        const auto scaleAxis = [&](float Engine::Vector3::*axis) {
            return eased(Engine::Tweens::To<float>(
                panel->GetGameObject(), [panel, axis] { return panel->LocalScale().*axis; },
                [panel, axis](float value) {
                    // Reads the current scale afresh and replaces one axis, so the x and y tweens
                    // running together don't undo each other's steps.
                    Engine::Vector3 scale = panel->LocalScale();
                    scale.*axis = value;
                    panel->SetLocalScale(scale);
                },
                panelScale, duration));
        };
        sequence.Insert(0, scaleAxis(&Engine::Vector3::x));
        sequence.Insert(0, scaleAxis(&Engine::Vector3::y));
    }
    return sequence;
}

Popup* PopupController::GetPopupById(PopupNames popupId) const
{
    for (Popup* popup : _popups)
        if (popup && popup->Id() == popupId)
            return popup;
    return nullptr;
}

void PopupController::OnBackgroundClicked()
{
    if (_currentPopup)
        _currentPopup->OnBackgroundClicked();
}

bool PopupController::TakesBackKeyPress()
{
    if (!Engine::Input::Current().GetBackKeyDown())
        return false;
    const int64_t frame = Engine::Time::frameCount();
    // The first caller in a frame fixes the answer for later ones. If Update asks first in frame
    // 500 and closes the popup, a later caller in frame 500 still gets true and leaves the press
    // alone, although no popup is current any more.
    if (_backKeyFrame != frame)
    {
        // Decided once per press, before either handler acts on it.
        _backKeyFrame = frame;
        _backKeyTaken = IsShowingPopups();
    }
    return _backKeyTaken;
}

void PopupController::Update()
{
    if (!TakesBackKeyPress())
        return;
    // A popup that can't be closed this way still takes the press: TakesBackKeyPress has answered
    // true, and nothing else happens here.
    if (_currentPopup && _currentPopup->CanBeHiddenByBackButton)
        _currentPopup->Hide();
}

} // namespace VantorelLab
