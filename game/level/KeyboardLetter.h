// KeyboardLetter.h
// One key of a word's dedicated keyboard, and where in the word its letter stands.
#pragma once

#include <cstdint>
#include <string>

namespace VantorelLab
{

/**
 * A key: free (not fixed, nowhere), typed (not fixed, placed), fixed (placed for good) or removed
 * (fixed, nowhere: taken off the keyboard by a hint).
 */
struct KeyboardLetter
{
    /** The letter on the key: one UTF-16 unit. */
    std::u16string Value;
    /** The position in the word's `Value` (UTF-16 units) where the letter stands; -1 for nowhere. */
    int32_t PutIndex = -1;
    /** Fixed: placed by a hint, the revealer, a restored save or a solved word; or removed by a hint. */
    bool HintUsed = false;
    /** The key's position in its word's keys and in the level's "letters" string. */
    int32_t Index = 0;
    bool HighlightedByTutorial = false;

    bool RemovedByHint() const { return HintUsed && PutIndex == -1; }
};

} // namespace VantorelLab
