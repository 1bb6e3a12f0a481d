// Sfx.h
// The game's sound effects; each name is the ID of a sound item of the audio toolkit.
#pragma once

#include <cstdint>
#include <string>

namespace VantorelLab
{

enum class Sfx : int32_t
{
    CommonTap = 0,
    Back = 1,
    LevelCompleted = 2,
    PopupOpen = 3,
    PopupClose = 4,
    EnterLetter = 5,
    RemoveLetter = 6,
    GoodWord = 7,
    WrongWord = 8,
    CoinsObtained = 9,
    Shuffle = 10,
    RemoveLetterHint = 11,
    RevealWordHint = 12,
    RevealLetterHint = 13
};

/** The member's name, or its decimal number when it names no member. */
std::string ToString(Sfx sfx);

} // namespace VantorelLab
