// UIController.h
// The view coordinator: the one way the rules reach the board, the keyboard and the game screen.
#pragma once

#include "game/rules/HintType.h"
#include "game/ui/SingletonComponent.h"

#include <cstdint>
#include <optional>

namespace VantorelLab
{

class Word;
struct KeyboardLetter;

/**
 * Forwards the rules' redraw and animation requests to the game screen's views. Only the
 * operations the rules and the tutorial call are declared so far; the views come with the game screen.
 */
class UIController final : public SingletonComponent<UIController>
{
public:
    void UpdateCoins();
    void UpdateHints();
    void UpdateLetters(bool initialUpdate);
    /** The game screen redraws the tutorial layer for the current stage. */
    void UpdateTutorial();
    /** The finger points at that square of the board at once. */
    void PointTutorialTo(int32_t wordIndex, int32_t letterIndex);
    /** After `delay` seconds of game time, the finger points at that key. */
    void PointTutorialTo(const KeyboardLetter& tutorialLetter, float delay);
    void OnWrongWord(const Word& word);
    /** `usedHint` is the hint that accompanied the word check, if any. */
    void OnWordSolved(const Word& word, std::optional<HintType> usedHint);
    void AnimateFilledLetter(int32_t wordIndex, int32_t letterIndex);
    void AnimateRevealedLetter(int32_t wordIndex, int32_t letterIndex);
    /** `letterIndex` is a key's `Index`, as in the other keyboard operations. */
    void AnimateKeyboardPlacedLetter(int32_t letterIndex);
    void AnimateKeyboardRemovedLetter(int32_t letterIndex);
    void AnimateKeyboardReturnedLetter(int32_t letterIndex);
    void ShowRevealWordVfx(const Word& word);
    /** A tap on a board box or a key: the game screen's inactivity timer starts again. */
    void UpdateInactivityTimer();
};

} // namespace VantorelLab
