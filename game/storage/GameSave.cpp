// GameSave.cpp
// Turning a level's progress into its saved record.
#include "game/storage/GameSave.h"

#include "engine/platform/Culture.h"
#include "game/level/LevelProgress.h"
#include "game/ui/CommonLogger.h"

#include <fmt/format.h>

namespace VantorelLab
{

namespace
{

// Condenses a level's progress into its record. GenerateLevelSave walks the words in order, and
// GenerateWordSave keeps only the keys whose hint was used, so a word without hints still gets an
// entry, with an empty list.
WordSave GenerateWordSave(const Word& word)
{
    WordSave wordSave{word.Index, Engine::Culture::ToUtf8(word.Value), {}};
    const auto count = static_cast<int32_t>(word.KeyboardLetters.size());
    // The loop position becomes the saved Index: with hints used on keys 1 and 4 of five, the list
    // receives Index 1, then Index 4, each with its own PutIndex.
    for (int32_t i = 0; i < count; ++i)
        if (const KeyboardLetter& letter = word.KeyboardLetters[static_cast<size_t>(i)]; letter.HintUsed)
            wordSave.RevealedKeyboardLetters.push_back({i, letter.PutIndex});
    return wordSave;
}

} // namespace

std::optional<LevelSave> GameSave::GenerateLevelSave(const LevelProgress* levelProgress)
{
    if (!levelProgress)
        return std::nullopt;
    try
    {
        LevelSave levelSave{levelProgress->LevelNumber, {}};
        levelSave.WordSaves.reserve(levelProgress->Words.size());
        for (const Word& word : levelProgress->Words)
            levelSave.WordSaves.push_back(GenerateWordSave(word));
        return levelSave;
    }
    catch (const std::exception& failure)
    {
        CommonLogger::LogError(fmt::format("Could not generate level save: {0}", failure.what()));
        throw;
    }
}

} // namespace VantorelLab
