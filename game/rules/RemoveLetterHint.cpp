// RemoveLetterHint.cpp
// Finds the keys that no open position of the word needs, and removes one of them at random.
#include "game/rules/RemoveLetterHint.h"

#include "game/level/Level.h"
#include "game/ui/ListExtensions.h"

#include <algorithm>
#include <vector>

namespace VantorelLab
{

bool RemoveLetterHint::CanBeUsed(const Level& /*currentLevel*/, const Word& selectedWord) const
{
    const auto& keys = selectedWord.KeyboardLetters;
    const auto removed = std::count_if(keys.begin(), keys.end(),
                                       [](const KeyboardLetter& key) { return key.RemovedByHint(); });
    return selectedWord.GetWordLengthWithoutSpecialChars() < static_cast<int32_t>(keys.size() - removed);
}

HintUseResult RemoveLetterHint::UseInner(Level& /*currentLevel*/, Word& selectedWord)
{
    std::vector<bool> taken(selectedWord.Value.size(), false);
    std::vector<KeyboardLetter*> candidates;
    for (KeyboardLetter& key : selectedWord.KeyboardLetters)
    {
        if (!key.HintUsed)
            candidates.push_back(&key);
        else if (key.PutIndex >= 0 && static_cast<size_t>(key.PutIndex) < taken.size())
            taken[static_cast<size_t>(key.PutIndex)] = true;
    }
    // Shuffled first, so that when a letter is on more keys than the word needs, which copy
    // counts as the decoy is random too.
    ListExtensions::Shuffle(candidates);
    for (auto candidate = static_cast<int32_t>(candidates.size()) - 1; candidate >= 0; --candidate)
    {
        for (size_t position = 0; position < taken.size(); ++position)
        {
            if (taken[position] || !Matches(selectedWord, static_cast<int32_t>(position),
                                            *candidates[static_cast<size_t>(candidate)]))
                continue;
            taken[position] = true;
            candidates.erase(candidates.begin() + candidate);
            break;
        }
    }
    if (candidates.empty())
        return HintUseResult::NotUsed();

    KeyboardLetter& decoy = *candidates.front();
    decoy.HintUsed = true;
    decoy.PutIndex = -1;
    HintUseResult result = HintUseResult::Used();
    result.KeyboardLetterIndex = decoy.Index;
    return result;
}

} // namespace VantorelLab
