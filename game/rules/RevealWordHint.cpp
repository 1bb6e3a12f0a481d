// RevealWordHint.cpp
// Fixes a key at every position that has none yet; positions without a free key stay as they are.
#include "game/rules/RevealWordHint.h"

#include "game/level/Level.h"

namespace VantorelLab
{

bool RevealWordHint::CanBeUsed(const Level& /*currentLevel*/, const Word& selectedWord) const
{
    return !selectedWord.IsSolved();
}

HintUseResult RevealWordHint::UseInner(Level& /*currentLevel*/, Word& selectedWord)
{
    for (int32_t position = 0; position < static_cast<int32_t>(selectedWord.Value.size()); ++position)
    {
        if (IsFixedAt(selectedWord, position))
            continue;
        if (KeyboardLetter* key = FindFreeKeyFor(selectedWord, position))
        {
            key->HintUsed = true;
            key->PutIndex = position;
        }
    }
    return HintUseResult::Used();
}

} // namespace VantorelLab
