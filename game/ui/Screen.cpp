// Screen.cpp
// Fitting a screen to the display and running its transitions.
#include "game/ui/Screen.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ScreenController.h"
#include "game/ui/TransformExtensions.h"

namespace VantorelLab
{

// Fits a screen's rectangle to the display through its anchors, and shows or hides it through its
// canvas group's alpha and input flags. Show and Hide both lead to Transition, which either
// applies the final state at once or starts a fade or swipe tween; PlayTransition keeps that tween
// so that a later transition can kill it. The controller's busy flag is shared by the screens:
// Transition raises it and the tween's completion clears it. The rectangle and the canvas are used
// without a null check, so SetReferences must come before Initialize, Refit or a swipe.
void Screen::SetReferences(Engine::CanvasGroup* canvasGroup, Engine::RectTransform* rectTransform,
                           Engine::Canvas* canvas)
{
    _canvasGroup = canvasGroup;
    _rectTransform = rectTransform;
    _canvas = canvas;
}

Engine::CanvasGroup& Screen::Group()
{
    // The group found or added is cached, so later calls return the same one until SetReferences
    // replaces the pointer.
    if (!_canvasGroup)
        _canvasGroup = GetGameObject().GetComponent<Engine::CanvasGroup>();
    if (!_canvasGroup)
        _canvasGroup = &GetGameObject().AddComponent<Engine::CanvasGroup>();
    return *_canvasGroup;
}

void Screen::Initialize()
{
    AdjustScreen();
}

void Screen::Show(bool back, bool immediate)
{
    Transition(ShowTransition, back, immediate, true);
}

void Screen::Hide(bool back, bool immediate)
{
    Transition(HideTransition, back, immediate, false);
}

void Screen::Refit()
{
    _canvas->ApplyScreen();
    AdjustScreen();
}

void Screen::AdjustScreen()
{
    const Engine::Rect canvasRect = _canvas->PixelRect();
    const Engine::Rect area = PortraitColumn(AdjustSafeArea ? GetSafeArea() : canvasRect);
    Engine::Vector2 min = area.Min();
    if (HasBannerOnIt && AdjustContentForBanner)
        min.y += BannerHeight;
    const Engine::Vector2 max = area.Min() + area.Size();
    // Pixel y grows upwards, so the banner's strip stays free at the bottom edge.
    _rectTransform->SetAnchorMin({min.x / canvasRect.width, min.y / canvasRect.height});
    _rectTransform->SetAnchorMax({max.x / canvasRect.width, max.y / canvasRect.height});
}

Engine::Rect Screen::PortraitColumn(Engine::Rect area) const
{
    // The screens are laid out for the reference width; a wider display (a tablet, a landscape
    // window) shows them in a centred column of that width, with the canvas's backdrop beside it.
    const auto* scaler = _canvas->GetGameObject().GetComponent<Engine::CanvasScaler>();
    if (!scaler)
        return area;
    const float column = scaler->ReferenceResolution().x * _canvas->ScaleFactor();
    if (area.width <= column)
        return area;
    area.x += (area.width - column) / 2;
    area.width = column;
    return area;
}

Engine::Rect Screen::GetSafeArea() const
{
    return Engine::Input::Current().SafeArea();
}

void Screen::Transition(const ScreenTransitionInfo& transitionInfo, bool back, bool immediate, bool show)
{
    ScreenController* controller = ScreenController::Instance();
    // A transition cut short never reaches its completion, which is what releases the controller.
    if (_transitionTween.IsActive() && !_transitionTween.IsComplete())
    {
        _transitionTween.Kill();
        if (controller)
            controller->SetIsBusy(false);
    }
    // A flag that is already set may belong to another screen's animation, such as the old
    // screen's hide during a switch, so an immediate show must not clear it.
    if (controller && !controller->IsBusy())
        controller->SetIsBusy(transitionInfo.Animate && !immediate);
    if (!transitionInfo.Animate || immediate)
    {
        SetVisibility(show);
        SetInteractivity(show);
        return;
    }
    // A screen being hidden stops taking input at once; one being shown takes it at once.
    SetVisibility(true);
    SetInteractivity(show);
    switch (transitionInfo.AnimationType)
    {
    case ScreenTransitionAnimationType::Swipe:
        StartSwipeAnimation(transitionInfo, show, back, transitionInfo.AnimationDuration);
        return;
    case ScreenTransitionAnimationType::Fade:
        StartFadeAnimation(transitionInfo, show, transitionInfo.AnimationDuration);
        return;
    }
}

void Screen::StartFadeAnimation(const ScreenTransitionInfo& transitionInfo, bool show, float duration)
{
    Engine::CanvasGroup* group = &Group();
    group->SetAlpha(show ? 0.0f : 1.0f);
    auto tween = Engine::Tweens::To<float>(
        *group, [group] { return group->Alpha(); }, [group](float alpha) { group->SetAlpha(alpha); },
        show ? 1.0f : 0.0f, duration);
    PlayTransition(tween, transitionInfo, show, true);
}

void Screen::StartSwipeAnimation(const ScreenTransitionInfo& transitionInfo, bool show, bool back,
                                 float duration)
{
    Engine::RectTransform* rect = _rectTransform;
    const float width = rect->GetRect().width;
    // Forward: the new screen enters from the right and the old one leaves to the left.
    const float side = back ? -width : width;
    // With a width of 1000, forward shows from 1000 to 0 and hides from 0 to -1000; back shows
    // from -1000 to 0 and hides from 0 to 1000.
    const float start = show ? side : 0.0f;
    const float end = show ? 0.0f : -side;
    TransformExtensions::SetAnchoredPositionX(*rect, start);
    auto tween = Engine::Tweens::To<float>(
        rect->GetGameObject(), [rect] { return rect->AnchoredPosition().x; },
        [rect](float x) { TransformExtensions::SetAnchoredPositionX(*rect, x); }, end, duration);
    // Only a hide settles at the end: Transition has already made the entering screen visible and
    // interactive, while the leaving one still has alpha 1.
    PlayTransition(tween, transitionInfo, show, !show);
}

void Screen::PlayTransition(Engine::Tween tween, const ScreenTransitionInfo& transitionInfo, bool show,
                            bool settle)
{
    if (transitionInfo.AnimationCurve)
        tween.SetEase(*transitionInfo.AnimationCurve);
    tween.OnComplete([this, show, settle] {
        if (settle)
        {
            SetVisibility(show);
            SetInteractivity(show);
        }
        // Looked up again here because the controller may have gone while the tween ran.
        if (ScreenController* controller = ScreenController::Instance())
            controller->SetIsBusy(false);
    });
    _transitionTween = tween;
}

void Screen::SetVisibility(bool isVisible)
{
    Group().SetAlpha(isVisible ? 1.0f : 0.0f);
}

void Screen::SetInteractivity(bool interactive)
{
    Engine::CanvasGroup& group = Group();
    group.SetInteractable(interactive);
    group.SetBlocksRaycasts(interactive);
}

} // namespace VantorelLab
