// ScreenController.h
// Switches between the screens, remembers the one before, passes on the back key, blocks input.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "game/ui/ScreenNames.h"
#include "game/ui/SingletonComponent.h"

#include <optional>
#include <vector>

namespace VantorelLab
{

class Screen;

/**
 * Owns the list of screens and keeps exactly one of them current, visible and interactive. A
 * switch requested while a transition animation runs is dropped, not queued.
 */
class ScreenController final : public SingletonComponent<ScreenController>
{
public:
    /** Shown at start-up once the tutorial level is passed, and by `GoBack` with no history. */
    ScreenNames HomeScreenId = ScreenNames::Game;
    /** The registry; lookups take the first screen in this order. */
    std::vector<Screen*> Screens;
    /** Raised on every switch with the new screen's id, while `CurrentScreen` is still the old one. */
    Engine::Event<ScreenNames> OnScreenChanged;

    /** Whether a screen transition animation is running. */
    bool IsBusy() const { return _isBusy; }
    /** The screens set it while their transitions animate. */
    void SetIsBusy(bool isBusy) { _isBusy = isBusy; }
    Screen* CurrentScreen() const { return _currentScreen; }
    /** The current screen's id; none before the first screen is shown. */
    std::optional<ScreenNames> CurrentScreenId() const;

    /**
     * Switches to `screenId`. `back` only chooses the swipe directions; `animateHiding` and
     * `animateShowing` false switch the old and the new screen at once.
     */
    void Show(ScreenNames screenId, bool back, bool animateHiding, bool animateShowing);
    /** Back to the screen before the last switch, or forward to the home screen with no history. */
    void GoBack();
    /** The current screen keeps its look but takes no pointer input until the next switch. */
    void BlockCurrentScreen();
    void UnblockScreen(Screen* screen);
    void SetBlockOnScreen(Screen* screen, bool block);
    Screen* GetScreenById(ScreenNames id) const;

protected:
    /** Hides and fits every screen, then shows the home screen or starts the tutorial level. */
    void Start() override;
    /** The back key goes to the current screen unless a popup takes it. */
    void Update() override;

private:
    void PrepareScreens();
    /** Fits the screens again when the display's size or safe area differs from the last fit. */
    void RefitOnDisplayChange();

    bool _isBusy = false;
    Screen* _currentScreen = nullptr;
    std::optional<ScreenNames> _previousScreenId;
    Engine::Rect _fittedSafeArea;
    Engine::Vector2 _fittedScreenSize;
};

} // namespace VantorelLab
