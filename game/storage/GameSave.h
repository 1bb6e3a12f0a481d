// GameSave.h
// The saved game in memory, and the saved records of a level's progress with their JSON layout.
#pragma once

#include "game/ui/SafeNumbers.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VantorelLab
{

struct LevelProgress;

/** A fixed key of a word: which key, and where it stands (-1 for a key removed by a hint). */
struct RevealedLetterSave
{
    int32_t Index = 0;
    int32_t PutIndex = 0;
};

/** One word of a saved level with its fixed keys in key order. */
struct WordSave
{
    int32_t WordIndex = 0;
    /** The word's text, UTF-8. */
    std::string Word;
    std::vector<RevealedLetterSave> RevealedKeyboardLetters;
};

/** The fixed keys of every word of one level. */
struct LevelSave
{
    int32_t LevelNumber = 0;
    std::vector<WordSave> WordSaves;
};

// The JSON layout of the records: members by these names in this order, written compact with
// nlohmann::ordered_json; reading matches members by name and rejects a record that lacks one.
template <typename Json> void to_json(Json& json, const RevealedLetterSave& save)
{
    json = Json{{"Index", save.Index}, {"PutIndex", save.PutIndex}};
}

template <typename Json> void from_json(const Json& json, RevealedLetterSave& save)
{
    save.Index = SafeNumbers::ReadInteger<int32_t>(json.at("Index"), 0);
    save.PutIndex = SafeNumbers::ReadInteger<int32_t>(json.at("PutIndex"), -1);
}

template <typename Json> void to_json(Json& json, const WordSave& save)
{
    json = Json{{"WordIndex", save.WordIndex},
                {"Word", save.Word},
                {"RevealedKeyboardLetters", save.RevealedKeyboardLetters}};
}

template <typename Json> void from_json(const Json& json, WordSave& save)
{
    save.WordIndex = SafeNumbers::ReadInteger<int32_t>(json.at("WordIndex"), 0);
    json.at("Word").get_to(save.Word);
    json.at("RevealedKeyboardLetters").get_to(save.RevealedKeyboardLetters);
}

template <typename Json> void to_json(Json& json, const LevelSave& save)
{
    json = Json{{"LevelNumber", save.LevelNumber}, {"WordSaves", save.WordSaves}};
}

template <typename Json> void from_json(const Json& json, LevelSave& save)
{
    save.LevelNumber = SafeNumbers::ReadInteger<int32_t>(json.at("LevelNumber"));
    json.at("WordSaves").get_to(save.WordSaves);
}

/** The player's saved game as loaded at start-up; it is never stored as a whole. */
struct GameSave
{
    int32_t CurrentLevelNumber = 1;
    int32_t Coins = 0;
    /** The saved progress of a common level, as loaded at start. */
    std::optional<LevelSave> LastLevelSave;
    /** The saved progress of a daily challenge level, as loaded at start. */
    std::optional<LevelSave> DailyChallengeSave;

    /**
     * The fixed keys of every word of `levelProgress`; none for no progress. A failure is logged
     * ("Could not generate level save: …") and passed on.
     */
    static std::optional<LevelSave> GenerateLevelSave(const LevelProgress* levelProgress);
};

} // namespace VantorelLab
