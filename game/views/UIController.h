// UIController.h
// The view coordinator: the one way the rules reach the board, the keyboard and the game screen.
#pragma once

#include "game/ui/SingletonComponent.h"

#include <cstdint>

namespace VantorelLab
{

struct KeyboardLetter;

/**
 * Forwards the rules' redraw requests to the game screen's views. Only the operations the
 * tutorial calls are declared so far; the views come with the game screen.
 */
class UIController final : public SingletonComponent<UIController>
{
public:
    void UpdateLetters(bool initialUpdate);
    /** The game screen redraws the tutorial layer for the current stage. */
    void UpdateTutorial();
    /** The finger points at that square of the board at once. */
    void PointTutorialTo(int32_t wordIndex, int32_t letterIndex);
    /** After `delay` seconds of game time, the finger points at that key. */
    void PointTutorialTo(const KeyboardLetter& tutorialLetter, float delay);
};

} // namespace VantorelLab
