// Level.h
// One level of the catalogue: its description, its photo and the player's progress in it.
#pragma once

#include "game/level/LevelData.h"
#include "game/level/LevelProgress.h"

#include <cstdint>
#include <experimental/propagate_const>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Sprite;
}

namespace VantorelLab
{

struct GameSave;
struct LevelSave;
struct WordSave;

/**
 * A level has two progress slots, common and daily challenge; only the slot of its mode is used.
 * The progress is built on the first `InitializeLevel` and then kept in memory, so a level left
 * for the menu and played again continues where it was. Constness is deep: a `const Level&` hands
 * out only const progress, words and keys, so that the views, which hold one, never change the
 * model (the game controller changes it).
 */
class Level final
{
public:
    /** A progress slot whose progress is const wherever the level is. */
    using ProgressSlot = std::experimental::propagate_const<std::unique_ptr<LevelProgress>>;

    explicit Level(std::unique_ptr<LevelData> levelData);
    ~Level();

    /** Set by `InitializeLevel`: no saved progress was applied. */
    bool PlayingFirstTime = false;
    ProgressSlot CommonProgress;
    ProgressSlot DailyChallengeProgress;

    /** The number of the level contents (parses them on first use). */
    int32_t Number() const;
    bool IsDailyChallenge() const;
    std::optional<std::string> DailyChallengeKey() const;
    bool Downloaded() const;
    /** Common level 1. */
    bool IsTutorial() const;
    /** Whether the level contents hold any word (reads them on first use). */
    bool HasWords() const;
    /** The progress slot of the level's mode, or none before it is initialised. */
    const LevelProgress* CurrentProgress() const;
    LevelProgress* CurrentProgress();

    /**
     * Builds the progress of the level's mode from the current language's items, restores the
     * saved record of `gameSave` when it belongs to this level, reveals letters in a fresh common
     * level and selects the first unsolved word. Does nothing once the progress exists.
     */
    void InitializeLevel(const GameSave& gameSave);
    /**
     * Re-places the fixed keys of a saved record. A saved key that would stand outside the word,
     * on a space or hyphen, or where a fixed key already stands is skipped and stays free.
     * \returns whether the record belongs to this level.
     */
    bool LoadSave(const std::optional<LevelSave>& levelSave);
    /** The word at `wordIndex` whose text is `wordValue` ignoring case, or none. */
    bool TryGetWord(std::u16string_view wordValue, int32_t wordIndex, const Word*& result) const;
    bool TryGetWord(std::u16string_view wordValue, int32_t wordIndex, Word*& result);
    /** The selected word, or none. */
    const Word* GetSelectedWord() const;
    Word* GetSelectedWord();
    /** The items of the current language, else of the default language; none (with warnings) otherwise. */
    const std::vector<LevelDataItem>* GetLevelDataItems() const;
    std::vector<LevelDataItem>* GetLevelDataItems();

    /** The photo: loaded on first read and cached until `CleanupResources`; none when it cannot be loaded. */
    std::shared_ptr<Engine::Sprite> Sprite();
    /** Releases the photo's texture, so that the next read loads it again. */
    void CleanupResources();

private:
    ProgressSlot& CurrentProgressSlot();
    void BuildWords(std::vector<LevelDataItem>& items);
    void ApplyWordSave(const WordSave& wordSave);
    void SelectFirstUnsolvedWord();
    std::shared_ptr<Engine::Sprite> LoadPhoto() const;

    std::shared_ptr<Engine::Sprite> _sprite;
    std::unique_ptr<LevelData> _levelData;
};

} // namespace VantorelLab
