// PhysicalKeyboard.h
// Desktop typing: a physical keyboard's letters tap the dedicated keyboard's keys, Backspace takes a letter
// back.
#pragma once

#include "engine/core/Component.h"

#include <string_view>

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
 */
class PhysicalKeyboard final : public Engine::Component
{
public:
    /** The game screen's keyboard and board; set by the scene. */
    DedicatedKeyboard* Keyboard = nullptr;
    WordBoard* Board = nullptr;

    /** Types `text` (UTF-8; '\b' is Backspace) now, as if it had come from the keyboard. */
    void Type(std::string_view text);

protected:
    void Update() override;

private:
    void TypeLetter(char16_t letter);
    void TakeBackLastLetter();
    /** Clicks `button` the way a tap at its centre would, if such a tap would reach it. */
    static void Tap(UIButton& button);
};

} // namespace VantorelLab
