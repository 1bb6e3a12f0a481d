// Word.h
// One word of the level being played: its text, its place on the board and its keys.
#pragma once

#include "game/level/KeyboardLetter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VantorelLab
{

/**
 * The in-play state of a word. Every non-special position of `Value` is filled by placing one of
 * the word's own keys there; spaces and hyphens stand fixed and are never typed. Positions count
 * UTF-16 units.
 */
class Word final
{
public:
    Word(std::u16string value, std::vector<KeyboardLetter> keyboardLetters, int32_t index);

    bool IsSelected = false;
    /** The word's position in the level's sorted words, which is its order on the board. */
    int32_t Index = 0;
    std::u16string Value;
    std::vector<KeyboardLetter> KeyboardLetters;

    int32_t GetWordLengthWithoutSpecialChars() const;
    /** Whether a position is still free for a key. */
    bool CanPutLetters() const;
    /** \returns the first non-special position that no key holds, or -1. */
    int32_t GetCurrentLetterIndex() const;
    /** The special characters and the placed keys, in position order; empty positions give nothing. */
    std::u16string GetWordFromPutLetters() const;
    /** Full, and the placed keys spell `Value` ignoring case. */
    bool IsSolved() const;
    /** Takes typed keys back off an unsolved word; fixed and removed keys stay. */
    void ResetPutLetters();
    /** Fixes every placed key, so that a solved word is saved. */
    void MarkAllLettersHinted();
    /** Fixes key `letterIndex` at `putIndex` (-1 restores a removed key); an unknown key is ignored. */
    void RevealLetter(int32_t letterIndex, int32_t putIndex);

    /** \returns whether `position` is inside `Value` and not a special character. */
    bool IsLetterPosition(int32_t position) const;
    /**
     * \returns whether fixing key `letterIndex` at `putIndex` (-1: removing it) keeps the word
     * solvable: a placed key carries the letter of a free letter position, and a removed key is one
     * the word can spare. A saved record from an older level file or a damaged one may ask for
     * anything else.
     */
    bool CanRestoreLetter(int32_t letterIndex, int32_t putIndex) const;

private:
    /** \returns whether a key stands at `position`. */
    bool IsPositionTaken(int32_t position) const;
    /** \returns whether the word keeps enough keys of its letters without key `letterIndex`. */
    bool CanSpareKey(int32_t letterIndex) const;
    int32_t CountPutLetters() const;
};

} // namespace VantorelLab
