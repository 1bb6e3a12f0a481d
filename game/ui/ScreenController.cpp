// ScreenController.cpp
// Screen switches, the one-deep history, blocking, the back key and the start-up.
#include "game/ui/ScreenController.h"

#include "engine/core/Dispatch.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "game/rules/GameController.h"
#include "game/rules/TutorialController.h"
#include "game/ui/CommonLogger.h"
#include "game/ui/PopupController.h"
#include "game/ui/Screen.h"

namespace VantorelLab
{

// Runs the switches between registered screens: Show hides the current screen, shows the new one
// and announces it, keeping a single previous id for GoBack. The screens raise and clear the busy
// flag as their transitions run; while it is set, Show does nothing and back presses do not reach
// the screen. Start hides and fits the screens before anything is shown, and Update then refits
// them when the display changes and forwards back presses.
std::optional<ScreenNames> ScreenController::CurrentScreenId() const
{
    if (!_currentScreen)
        return std::nullopt;
    return _currentScreen->Id();
}

void ScreenController::Show(ScreenNames screenId, bool back, bool animateHiding, bool animateShowing)
{
    if (_currentScreen && _currentScreen->Id() == screenId)
        return;
    if (_isBusy)
        return; // dropped, not queued: callers expect it
    Screen* screen = GetScreenById(screenId);
    if (!screen)
    {
        CommonLogger::LogError("[ScreenController] Could not find screen with the given screenId: " +
                               ToString(screenId));
        return;
    }
    UnblockScreen(screen);
    if (_currentScreen)
    {
        _previousScreenId = _currentScreen->Id();
        _currentScreen->Hide(back, !animateHiding);
    }
    // A screen whose own start fails (logged) is still the current one: the others go on working.
    Engine::Dispatch([&] { screen->Show(back, !animateShowing); });
    OnScreenChanged.Invoke(screen->Id());
    _currentScreen = screen;
}

void ScreenController::GoBack()
{
    if (_previousScreenId)
        Show(*_previousScreenId, true, true, true);
    else
        Show(HomeScreenId, false, true, true);
}

void ScreenController::BlockCurrentScreen()
{
    SetBlockOnScreen(_currentScreen, true);
}

void ScreenController::UnblockScreen(Screen* screen)
{
    SetBlockOnScreen(screen, false);
}

void ScreenController::SetBlockOnScreen(Screen* screen, bool block)
{
    if (screen)
        screen->Group().SetBlocksRaycasts(!block);
}

Screen* ScreenController::GetScreenById(ScreenNames id) const
{
    for (Screen* screen : Screens)
        if (screen && screen->Id() == id)
            return screen;
    CommonLogger::LogError("[ScreenTransitionController] No Screen exists with the id " + ToString(id));
    return nullptr;
}

void ScreenController::Start()
{
    PrepareScreens();
    const TutorialController* tutorial = TutorialController::Instance();
    // A missing tutorial controller counts as an unfinished tutorial and leads to the level below.
    if (tutorial && tutorial->HasCompletedTutorial())
    {
        Show(HomeScreenId, false, true, true);
        return;
    }
    if (GameController* game = GameController::Instance())
        game->PlayCurrentCommonLevel(); // the tutorial level, on the game screen
}

void ScreenController::PrepareScreens()
{
    const Engine::Input& input = Engine::Input::Current();
    // Recorded along with the first fit, so Update does not fit the screens again until the
    // display really differs.
    _fittedSafeArea = input.SafeArea();
    _fittedScreenSize = input.ScreenSize();
    for (Screen* screen : Screens)
    {
        if (!screen)
            continue;
        screen->GetGameObject().SetActive(true);
        // Immediate, so no tween starts and the busy flag stays clear; otherwise the first Show
        // from Start would be dropped.
        screen->Hide(false, true);
        screen->Initialize();
    }
}

void ScreenController::RefitOnDisplayChange()
{
    // A phone's display keeps its size; a desktop window may be resized at any time.
    const Engine::Input& input = Engine::Input::Current();
    if (input.SafeArea() == _fittedSafeArea && input.ScreenSize() == _fittedScreenSize)
        return;
    _fittedSafeArea = input.SafeArea();
    _fittedScreenSize = input.ScreenSize();
    for (Screen* screen : Screens)
        if (screen)
            screen->Refit();
}

void ScreenController::Update()
{
    // Done before the back key check, whose early return would skip the refit on frames without a
    // press.
    RefitOnDisplayChange();
    if (!Engine::Input::Current().GetBackKeyDown())
        return;
    // One press reaches one handler: the popups when one was showing at the moment of the press.
    PopupController* popups = PopupController::Instance();
    if (popups && popups->TakesBackKeyPress())
        return;
    // A press during a transition is lost, not kept until its end.
    if (!_isBusy && _currentScreen)
        _currentScreen->GoBack();
}

} // namespace VantorelLab
