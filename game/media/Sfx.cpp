// Sfx.cpp
// The names of the sound effects.
#include "game/media/Sfx.h"

namespace VantorelLab
{

// Turns an effect into the exact spelling of its enumerator through a switch without a default, so
// a value outside the enum leaves the switch and reaches the numeric fallback.
std::string ToString(Sfx sfx)
{
    switch (sfx)
    {
    case Sfx::CommonTap:
        return "CommonTap";
    case Sfx::Back:
        return "Back";
    case Sfx::LevelCompleted:
        return "LevelCompleted";
    case Sfx::PopupOpen:
        return "PopupOpen";
    case Sfx::PopupClose:
        return "PopupClose";
    case Sfx::EnterLetter:
        return "EnterLetter";
    case Sfx::RemoveLetter:
        return "RemoveLetter";
    case Sfx::GoodWord:
        return "GoodWord";
    case Sfx::WrongWord:
        return "WrongWord";
    case Sfx::CoinsObtained:
        return "CoinsObtained";
    case Sfx::Shuffle:
        return "Shuffle";
    case Sfx::RemoveLetterHint:
        return "RemoveLetterHint";
    case Sfx::RevealWordHint:
        return "RevealWordHint";
    case Sfx::RevealLetterHint:
        return "RevealLetterHint";
    }
    // Reached by a number cast to Sfx that matches no case: 14 comes back as "14".
    return std::to_string(static_cast<int32_t>(sfx));
}

} // namespace VantorelLab
