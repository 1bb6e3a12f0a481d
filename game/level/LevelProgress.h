// LevelProgress.h
// The player's progress in one level in one mode (common or daily challenge).
#pragma once

#include "game/level/Word.h"

#include <cstdint>
#include <vector>

namespace VantorelLab
{

/** The words of a level in board order; a word's `Index` is its position in `Words`. */
struct LevelProgress
{
    int32_t LevelNumber = 0;
    std::vector<Word> Words;
};

} // namespace VantorelLab
