// LetterRevealer.cpp
// Choosing and fixing the revealed letters of each word.
#include "game/level/LetterRevealer.h"

#include "engine/core/Random.h"
#include "game/level/Level.h"
#include "game/level/OrdinalIgnoreCase.h"
#include "game/rules/GameController.h"
#include "game/ui/ListExtensions.h"

#include <algorithm>
#include <vector>

namespace VantorelLab
{

namespace
{

// Fixes randomly chosen letters in the words of a fresh level. A count is drawn for each word from
// the game settings and capped, the word's non-special characters are shuffled, and the first ones
// are matched to keys on its keyboard. A matching key is marked as hinted and given the letter's
// position in the word.
std::vector<LetterRevealer::LevelWordLetter> NonSpecialLetters(const Word& word)
{
    std::vector<LetterRevealer::LevelWordLetter> letters;
    letters.reserve(word.Value.size());
    // Advances only for kept characters. If the hyphen is special, "AB-C" gives C position 3 in
    // the word but 2 on the keyboard.
    int32_t indexInKeyboard = 0;
    for (size_t position = 0; position < word.Value.size(); ++position)
        if (!GameSettings::IsSpecialChar(word.Value[position]))
            letters.push_back({word.Value[position], static_cast<int32_t>(position), indexInKeyboard++});
    return letters;
}

void Fix(KeyboardLetter& key, int32_t position)
{
    // Both fields belong together: a hinted key left at -1 would count as removed from the
    // keyboard.
    key.HintUsed = true;
    key.PutIndex = position;
}

} // namespace

void LetterRevealer::UnlockSomeLetters(Level& level)
{
    const GameController* controller = GameController::Instance();
    LevelProgress* progress = level.CurrentProgress();
    if (!controller || !progress)
        return;
    const GameSettings& settings = controller->GameSettings;
    const bool onboarding = level.Number() <= settings.OnboardingLevelsNumber;
    const int32_t min =
        onboarding ? settings.OnboardingRevealedLettersPerWordMin : settings.RevealedLettersPerWordMin;
    const int32_t max =
        onboarding ? settings.OnboardingRevealedLettersPerWordMax : settings.RevealedLettersPerWordMax;
    const bool isTutorial = level.IsTutorial();
    for (Word& word : progress->Words)
    {
        // The tutorial teaches typing on its first word, so that word starts empty.
        if (isTutorial && word.Index == 0)
            continue;
        int32_t count = Engine::Random::Range(min, max + 1);
        // A one-character word gets 0 and an empty one -1, for which the reveal loop does not run.
        count = std::min(count, static_cast<int32_t>(word.Value.size()) - 1);
        // `RevealLetters` indexes its list up to `count` without a check.
        count = std::min(count, word.GetWordLengthWithoutSpecialChars());
        RevealLetters(word, count, isTutorial);
    }
}

void LetterRevealer::RevealLetters(Word& word, int32_t count, bool isTutorial)
{
    std::vector<LevelWordLetter> letters = NonSpecialLetters(word);
    ListExtensions::Shuffle(letters);
    std::vector<KeyboardLetter>& keys = word.KeyboardLetters;
    for (int32_t i = 0; i < count; ++i)
    {
        const LevelWordLetter& entry = letters[static_cast<size_t>(i)];
        const auto matches = [&entry](const KeyboardLetter& key) {
            return key.Value.size() == 1 && OrdinalIgnoreCase::Equals(key.Value.front(), entry.Letter);
        };
        if (isTutorial)
        {
            // The tutorial level's keyboards start with the word's own letters in word order.
            const auto keyIndex = static_cast<size_t>(entry.IndexInKeyboard);
            // A missing or different key is passed over, so the word then gets one letter fewer.
            if (keyIndex < keys.size() && matches(keys[keyIndex]))
                Fix(keys[keyIndex], entry.IndexInWord);
            continue;
        }
        // Skipping hinted keys lets a repeated letter take a second key instead of moving the
        // first one to a new position.
        const auto key = std::find_if(keys.begin(), keys.end(), [&](const KeyboardLetter& candidate) {
            return !candidate.HintUsed && matches(candidate);
        });
        if (key != keys.end())
            Fix(*key, entry.IndexInWord);
    }
}

} // namespace VantorelLab
