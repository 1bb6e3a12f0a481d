// RevealRandomLetterHint.cpp
// Picks one open position at random and fixes a key with its letter there.
#include "game/rules/RevealRandomLetterHint.h"

#include "engine/core/Random.h"
#include "engine/platform/Culture.h"
#include "game/level/Level.h"
#include "game/ui/CommonLogger.h"

#include <vector>

namespace VantorelLab
{

// Gathers the letter positions without a fixed key, draws one and fixes the first free matching
// key there. The result carries both the position and the key's Index, while HintBase::Use does
// the charging.
bool RevealRandomLetterHint::CanBeUsed(const Level& /*currentLevel*/, const Word& selectedWord) const
{
    return !selectedWord.IsSolved();
}

HintUseResult RevealRandomLetterHint::UseInner(Level& /*currentLevel*/, Word& selectedWord)
{
    std::vector<int32_t> openPositions;
    for (int32_t position = 0; position < static_cast<int32_t>(selectedWord.Value.size()); ++position)
        if (selectedWord.IsLetterPosition(position) && !IsFixedAt(selectedWord, position))
            openPositions.push_back(position);
    // Also keeps the draw below from indexing an empty list.
    if (openPositions.empty())
        return HintUseResult::NotUsed();

    // Draws an index into the list, not a position: with open positions 1 and 4, drawing index 1
    // gives position 4.
    const int32_t position = openPositions[static_cast<size_t>(
        Engine::Random::Range(0, static_cast<int32_t>(openPositions.size())))];
    KeyboardLetter* key = FindFreeKeyFor(selectedWord, position);
    if (!key)
    {
        CommonLogger::LogWarn("Unable to find letter to be revealed for word: " +
                              Engine::Culture::ToUtf8(selectedWord.Value));
        return HintUseResult::NotUsed();
    }
    // Both fields are needed, since IsFixedAt counts a key only when HintUsed is set and PutIndex
    // equals the position.
    key->PutIndex = position;
    key->HintUsed = true;
    HintUseResult result = HintUseResult::Used();
    result.PutLetterIndex = position;
    result.KeyboardLetterIndex = key->Index;
    return result;
}

} // namespace VantorelLab
