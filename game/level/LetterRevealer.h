// LetterRevealer.h
// Fixes a few letters of every word when a common level starts without saved progress.
#pragma once

#include <cstdint>

namespace VantorelLab
{

class Level;
class Word;

/**
 * Makes the early game easier: each word of a fresh common level gets a random number of its
 * letters fixed in advance, more in the onboarding levels. Revealed letters are fixed like hinted
 * ones, so they are saved and never taken back.
 */
class LetterRevealer final
{
public:
    LetterRevealer() = delete;

    /** One non-special character of a word. */
    struct LevelWordLetter
    {
        char16_t Letter;
        /** Its position in the word's `Value`. */
        int32_t IndexInWord;
        /** Non-special characters before it: its key's position on the tutorial level's keyboard. */
        int32_t IndexInKeyboard;
    };

    /** Works on the freshly built words of `level`'s current progress, with no key placed yet. */
    static void UnlockSomeLetters(Level& level);

private:
    static void RevealLetters(Word& word, int32_t count, bool isTutorial);
};

} // namespace VantorelLab
