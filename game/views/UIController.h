// UIController.h
// The view coordinator: the one way the rules reach the board, the keyboard and the game screen.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/rules/HintType.h"
#include "game/ui/ObjectPool.h"
#include "game/ui/SingletonComponent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

namespace VantorelLab
{

class DedicatedKeyboard;
class GameScreen;
class MainMenuScreen;
class Word;
class WordBoard;
struct KeyboardLetter;

/**
 * Forwards the rules' redraw and animation requests to the game screen's views, and owns what
 * the views share: the pools of the hint effects, the coin flight and the coin-balance event.
 * References are wired by the scene before the component is first enabled.
 */
class UIController final : public SingletonComponent<UIController>
{
public:
    VantorelLab::GameScreen* GameScreen = nullptr;
    /** Wired by the scene; none leaves the main menu's refresh undone. */
    VantorelLab::MainMenuScreen* MainMenuScreen = nullptr;
    VantorelLab::WordBoard* WordBoard = nullptr;
    VantorelLab::DedicatedKeyboard* DedicatedKeyboard = nullptr;
    /** The coins that fly, hidden while they do not; their number caps the coins of one flight. */
    std::vector<Engine::GameObject*> AnimatedCoinsPool;
    /** Where coins fly when the caller names no target. */
    Engine::Transform* DefaultAnimatedCoinsFinish = nullptr;
    /** The effect shown behind a completed level. */
    Engine::GameObject* LevelCompletedVfx = nullptr;
    /** Template names of the hint effects; each copy hides itself when it has played. */
    std::string RemoveLetterVfxTemplate;
    std::string RevealLetterVfxTemplate;
    std::string RevealWordVfxTemplate;
    /**
     * Where the effects play. Only objects under a canvas are drawn, so the scene puts the effects
     * on one; none leaves them at the scene's root.
     */
    Engine::Transform* VfxParent = nullptr;
    /** Raised when the coin balance changed; the screens that show it listen. */
    Engine::Event<> OnCoinsUpdated;

    void UpdateCoins();
    /** The main menu reads today's daily challenge state again. */
    void UpdateDailyChallengeButton();
    void UpdateHints();
    void UpdateLetters(bool initialUpdate);
    /** The game screen redraws the tutorial layer for the current stage. */
    void UpdateTutorial();
    /** A tap on a board box or a key: the game screen's inactivity timer starts again. */
    void UpdateInactivityTimer();
    /** The finger points at that box of the board at once. */
    void PointTutorialTo(int32_t wordIndex, int32_t letterIndex);
    /** After `delay` seconds of game time, the finger points at that key. */
    void PointTutorialTo(const KeyboardLetter& tutorialLetter, float delay);
    void OnWrongWord(const Word& word);
    /** `usedHint` is the hint that accompanied the word check, if any. */
    void OnWordSolved(const Word& word, std::optional<HintType> usedHint);
    void AnimateFilledLetter(int32_t wordIndex, int32_t letterIndex);
    /** The box's animation, and the reveal effect on it when the box is shown. */
    void AnimateRevealedLetter(int32_t wordIndex, int32_t letterIndex);
    /** `letterIndex` is a key's slot (`KeyboardLetter::Index`), as in the other keyboard operations. */
    void AnimateKeyboardPlacedLetter(int32_t letterIndex);
    /** The key's animation, and the remove effect on it when the key is shown. */
    void AnimateKeyboardRemovedLetter(int32_t letterIndex);
    void AnimateKeyboardReturnedLetter(int32_t letterIndex);
    void ShowLevelCompletedVfx();
    void HideLevelCompletedVfx();

    void ShowRevealLetterVfx(Engine::Vector3 position);
    void ShowRemoveLetterVfx(Engine::Vector3 position);
    /** The effect between the word's first and last box; nothing when the board shows none of it. */
    void ShowRevealWordVfx(const Word& word);

    /**
     * Flies min(`amount`, pool size) coins from `from` to `to` (none: `DefaultAnimatedCoinsFinish`),
     * the first leaving `startDelay` seconds from now and one more every `nextCoinDelay`, each over
     * `moveDuration`. A coin leaves from where `from` is when it leaves, towards where `to` is now.
     * The coin sound plays once, at `startDelay`; when the flight ends every coin of the pool hides.
     * \returns the flight, which the caller may complete early.
     */
    Engine::Sequence AnimateCoins(int32_t amount, Engine::Transform* from, Engine::Transform* to,
                                  float startDelay, float nextCoinDelay, float moveDuration);

protected:
    void OnEnable() override;

private:
    Engine::Routine PointTutorialToRoutine(const KeyboardLetter* tutorialLetter, float delay);
    static void ShowVfx(std::optional<ObjectPool>& pool, Engine::Vector3 position);
    void HideAnimatedCoins();

    std::optional<ObjectPool> _removeLetterVfxPool;
    std::optional<ObjectPool> _revealLetterVfxPool;
    std::optional<ObjectPool> _revealWordVfxPool;
};

} // namespace VantorelLab
