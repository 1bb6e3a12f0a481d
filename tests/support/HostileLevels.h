// HostileLevels.h
// Level files no player could finish, each with the reason the playability rule gives: the level
// checker, the publisher and the game's download check must all refuse each one with it.
#pragma once

#include "game/level/PlayabilityRule.h"

#include <string>
#include <vector>

namespace HostileLevels
{

/** One hostile level: its contents (as level 41), whether its photo is cut, and the reason it fails. */
struct HostileLevel
{
    std::string Fault;
    std::string Contents;
    std::string Reason;
    bool CutPhoto = false;
};

inline std::string Level(const std::string& words, const std::string& number = "41")
{
    return R"({"number": )" + number + R"(, "languages": [{"code": "en", "words": [)" + words + "]}]}";
}

inline std::string Word(const std::string& value, const std::string& letters)
{
    return R"({"value": ")" + value + R"(", "letters": ")" + letters + R"("})";
}

/** The photo as a transfer cut at 60 % of its bytes leaves it: its header is whole, the rest is not. */
inline std::string Cut(const std::string& photo)
{
    return photo.substr(0, photo.size() * 6 / 10);
}

inline std::vector<HostileLevel> Cases()
{
    const std::string sun = Word("SUN", "SUNTRA");
    std::string tenThousandWords = sun;
    for (int word = 1; word < 10000; ++word)
        tenThousandWords += "," + sun;
    return {
        {"a cut photo", Level(sun), "the photo is not a whole JPEG or PNG picture", true},
        {"a word of 480,000 letters", Level(Word(std::string(480000, 'A'), "AB")),
         "480000 characters, more than the board's 12"},
        {"10,000 words", Level(tenThousandWords), "10000 words, more than the board's 6 rows"},
        {"a word of 33 keys", Level(Word("SUN", "SUNABCDEFGHIJKLMOPQRTVWXYZABCDEFG")),
         "33 keys, more than the keyboard's 14"},
        {"number -1", Level(sun, "-1"), "the level number is missing or below 1"},
        {"a zero-width joiner key", Level(Word("SUN", "SUN\\u200DX")), "U+200D, a format character"},
        {"a direction control in the word", Level(Word("SU\\u202EN", "SUNX")), "U+202E, a format character"},
        {"a lone combining accent key", Level(Word("SUN", "SUNX\\u0301")), "U+0301, a combining mark"},
        {"a control character in the word", Level(Word("SU\\u0007N", "SUNX")), "U+0007, a control character"},
        {"a private-use key", Level(Word("SUN", "SUN\\uE000")), "U+E000, a private-use character"},
        {"an emoji in the word", Level(Word("SUN\\uD83D\\uDE00", "SUNXY")),
         "half of a character beyond the Basic Multilingual Plane"},
        {"a digit in the word", Level(Word("SUN2", "SUN2X")), "U+0032, not a letter"},
        {"a key missing for a letter", Level(Word("SUN", "SUXY")),
         "lack \"N\": the word can never be completed"},
        {"an empty word", Level(Word("", "SUNTRA")), "the word is empty"},
        {"a word of only spaces", Level(Word("   ", "SUNTRA")), "only spaces and hyphens"},
        {"a word of only hyphens", Level(Word("--", "SUNTRA")), "only spaces and hyphens"},
        {"a space among the keys", Level(Word("SUN", "SUN X")), "a space or a hyphen, which is never typed"},
        {"a hyphen among the keys", Level(Word("SUN", "SUN-X")), "a space or a hyphen, which is never typed"},
        {"no words in the fallback language",
         R"({"number": 41, "languages": [{"code": "es", "words": [)" + Word("SOL", "SOLX") + "]}]}",
         "no words in \"en\""},
        {"a language without words",
         R"({"number": 41, "languages": [{"code": "en", "words": [)" + sun +
             R"(]}, {"code": "es", "words": []}]})",
         "no words"},
        {"contents cut short", Level(sun).substr(0, 40), "Could not parse level contents"},
    };
}

/**
 * The fullest level the rule accepts, numbered `number`: the most words, each of the most
 * characters (all letters, none alike within a word) and the most keys, its decoys last.
 */
inline std::string FullestPlayable(int number)
{
    using VantorelLab::PlayabilityRule;
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string words;
    for (size_t w = 0; w < PlayabilityRule::MaxWords; ++w)
    {
        std::string value;
        for (size_t c = 0; c < PlayabilityRule::MaxWordKeys; ++c)
            value += alphabet[(w + c) % alphabet.size()];
        words += (w > 0 ? "," : "") + Word(value.substr(0, PlayabilityRule::MaxWordCharacters), value);
    }
    return Level(words, std::to_string(number));
}

} // namespace HostileLevels
