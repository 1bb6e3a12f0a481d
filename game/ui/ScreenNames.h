// ScreenNames.h
// The ids of the game's four screens.
#pragma once

#include <cstdint>
#include <string>

namespace VantorelLab
{

enum class ScreenNames : int32_t
{
    MainMenu = 0,
    Game = 1,
    LevelCompleted = 2,
    LevelLoading = 3
};

/** The member's name, or its decimal number when it names no member. */
std::string ToString(ScreenNames screenId);

} // namespace VantorelLab
