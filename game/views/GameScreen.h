// GameScreen.h
// The screen on which a level is played: photo, board, keyboard, title, coins, hints and the tutorial layer.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Rect.h"
#include "engine/routine/Routine.h"
#include "game/ui/Screen.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class CanvasGroup;
class GameObject;
class Localize;
class LocalizeParameters;
class Text;
class Transform;
} // namespace Engine

namespace VantorelLab
{

class DedicatedKeyboard;
class UIButton;
class WordBoard;
class ZoomablePhoto;
struct KeyboardLetter;

/**
 * Draws the level being played from the model on every show and whenever the view coordinator
 * asks, passes the buttons' presses to the game controller, bounces the hint buttons after a
 * while without input, and lays the tutorial's overlay, tip and finger over it. The scene wires
 * its references before the object is first activated; the screen controller activates it.
 */
class GameScreen final : public Screen
{
public:
    Engine::Text* TitleText = nullptr;
    Engine::Localize* TitleTextLocalize = nullptr;
    Engine::LocalizeParameters* TitleParamsManager = nullptr;
    VantorelLab::ZoomablePhoto* ZoomablePhoto = nullptr;
    Engine::Text* CoinsText = nullptr;
    VantorelLab::WordBoard* WordBoard = nullptr;
    /** The board's container, a child of the screen; the level completed screen borrows it. */
    Engine::Transform* WordBoardContainer = nullptr;
    VantorelLab::DedicatedKeyboard* DedicatedKeyboard = nullptr;
    /** The overlay, the finger, the keyboard and the board's container are children of the screen. */
    Engine::CanvasGroup* TutorialOverlay = nullptr;
    Engine::GameObject* TutorialFinger = nullptr;
    /** The hand on the finger's card, turned to point at what the finger shows. */
    Engine::Text* TutorialHand = nullptr;
    Engine::Localize* TutorialTip = nullptr;
    Engine::CanvasGroup* HintsPanelCanvasGroup = nullptr;
    UIButton* ShuffleButton = nullptr;
    UIButton* RemoveLetterHintButton = nullptr;
    UIButton* RevealWordHintButton = nullptr;
    UIButton* RevealRandomLetterHintButton = nullptr;
    /** The distance between the centres of two neighbouring buttons of the hint row. */
    float HintButtonStep = 0;
    Engine::Text* RemoveLetterHintPriceText = nullptr;
    Engine::Text* RevealRandomLetterHintPriceText = nullptr;
    Engine::Text* RevealWordHintPriceText = nullptr;
    float InactivityCheckIntervalSeconds = 5;
    /** Canvas units of the hint buttons' bounce. */
    float InactivityAnimationDeltaY = 20;
    /** Seconds per leg of the bounce. */
    float InactivityAnimationDuration = 0.1f;
    int32_t InactivityAnimationLoops = 4;
    /**
     * Canvas units of the screen's height that are not the board's (the header and the photo above
     * it, the hints and the keys below): a taller canvas gives the rest to the board.
     */
    float AroundBoardHeight = 0;

    ScreenNames Id() const override { return ScreenNames::Game; }
    /** The screen's fit first: the board and the keyboard measure the space it leaves them. */
    void Initialize() override;
    /** Fits the screen again and measures the board and the keyboard again, laying out their letters. */
    void Refit() override;
    /** Runs the transition and draws the current level from scratch. */
    void Show(bool back, bool immediate) override;
    void GoBack() override { OnBack(); }

    void UpdateHints();
    /** Places the shown buttons of the hint row side by side, the row centred on the panel. */
    void CentreShownHintButtons();
    void UpdateCoins();
    void UpdateLetters(bool initialUpdate);
    void UpdateTutorial();
    /** The finger beside that key; none, or a key not on the keyboard, leaves it hidden. */
    void PointTutorialTo(const KeyboardLetter* tutorialLetter);
    /** The finger beside that box of the board; a box not shown leaves it hidden. */
    void PointTutorialTo(int32_t wordIndex, int32_t letterIndex);
    /** The player counts as active now. */
    void UpdateLastActiveAt();

    void OnToggleZoom();
    void OnAddCoins();
    void OnBack();
    void OnRemoveKeyboardLetter();
    void OnRevealRandomLetter();
    void OnRevealSelectedWord();
    void OnShuffleLetters();

protected:
    /** The first time only: prices, the inactivity check and the coin event. */
    void OnEnable() override;

private:
    void UpdateRender();
    /** Gives the board's container the canvas's height less the rows around it, before its measure. */
    void FitBoardToCanvas();
    void UpdateTitle(bool dailyChallenge, int32_t number);
    /** Runs for the life of the screen, acting only while it is current and no popup shows. */
    Engine::Routine CheckUserActivityRoutine(float checkInterval, float inactivitySeconds);
    void AnimateHints();
    void OnCoinsUpdated();
    /**
     * Shows the finger beside `target` (screen pixels), on the first side where it stays on the
     * screen and hides none of `keptInView` (the target and the others of its kind).
     */
    void ShowFingerBeside(Engine::Rect target, const std::vector<Engine::Rect>& keptInView);

    Engine::DateTime _lastActiveAt;
    bool _enabledBefore = false;
};

} // namespace VantorelLab
