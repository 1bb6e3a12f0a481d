// ScreenNames.cpp
// The names of the screen ids.
#include "game/ui/ScreenNames.h"

namespace VantorelLab
{

// Turns a screen id into the text of its enum member, for logs among others; a number outside the
// enum, such as 7, gives "7".
std::string ToString(ScreenNames screenId)
{
    switch (screenId)
    {
    case ScreenNames::MainMenu:
        return "MainMenu";
    case ScreenNames::Game:
        return "Game";
    case ScreenNames::LevelCompleted:
        return "LevelCompleted";
    case ScreenNames::LevelLoading:
        return "LevelLoading";
    }
    return std::to_string(static_cast<int32_t>(screenId));
}

} // namespace VantorelLab
