// PhysicalKeyboard.h
// Desktop typing: a physical keyboard's letters tap the dedicated keyboard's keys, Backspace takes a letter
// back, Tab and the arrows choose a word, the digit keys press the hint row's buttons, Return the safe one.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Input.h"

#include <string_view>
#include <vector>

namespace VantorelLab
{

class DedicatedKeyboard;
class UIButton;
class WordBoard;

/**
 * Lets a player at a desktop type instead of tapping. Every frame it reads what the keyboard typed:
 * a letter taps the first shown key that carries it and is still on the keyboard (ignoring case,
 * accents as the level writes them); Backspace taps the board box of the selected word's last
 * typed letter, the rightmost one that is placed but not fixed. A tap goes through the key's or
 * box's own button, and only when a real tap at its centre would reach it: a popup, the zoomed
 * photo or a screen switch in between swallows the typing as it would swallow the finger.
 *
 * The keys that stand for no letter: Tab, Down and Right tap a box of the next unsolved word, Shift+Tab,
 * Up and Left of the previous one (around the board; not during the tutorial's stages); 1 to 4 press
 * `RowButtons` left to right; Return presses a `ReturnKeyButton` that a tap would reach.
 */
class PhysicalKeyboard final : public Engine::Component
{
public:
    /** The game screen's keyboard and board; set by the scene. */
    DedicatedKeyboard* Keyboard = nullptr;
    WordBoard* Board = nullptr;
    /** The game screen's shuffle and hint buttons, left to right; set by the scene. */
    std::vector<UIButton*> RowButtons;

    /** Types `text` (UTF-8; '\b' is Backspace) now, as if it had come from the keyboard. */
    void Type(std::string_view text);

protected:
    void Update() override;

private:
    void TypeLetter(char16_t letter);
    void TakeBackLastLetter();
    void Press(Engine::KeyCode key);
    /** Selects the unsolved word `step` places after (or before) the selected one, around the board. */
    void SelectNextWord(int step);
    void PressReturnButton();
    /** Clicks `button` the way a tap at its centre would, if such a tap would reach it; \returns whether
     * it did. */
    static bool Tap(UIButton& button);
};

} // namespace VantorelLab
