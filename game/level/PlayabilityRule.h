// PlayabilityRule.h
// What a level must be for a player to play it to its end: the one rule of the game, the level
// checker and the publisher.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace VantorelLab
{

class LevelData;

/** One way a level fails the rule; `Language` and `Word` (UTF-8) are empty when the whole level is meant. */
struct PlayabilityFault
{
    std::string Language;
    std::string Word;
    std::string Reason;

    /** The reason, after the language and the word when there are any. */
    std::string ToString() const;
};

/**
 * A level is playable when its contents read whole and carry a number; every language has 1 to
 * `MaxWords` words and the fallback language has some; every word has 1 to `MaxWordCharacters`
 * characters, letters with the odd space or hyphen but not only those, and 1 to `MaxWordKeys` keys,
 * letters only, holding every letter of the word; and its photo is a whole JPEG or PNG picture
 * whose header claims a size the game can decode. The game draws each UTF-16 unit alone on its
 * square or key, so controls, format characters, combining marks, private-use units and the halves
 * of characters beyond the Basic Multilingual Plane draw nothing a player can read: none is a letter.
 * Every check is linear in the size of the level, so a file of any size is judged at once.
 */
class PlayabilityRule final
{
public:
    PlayabilityRule() = delete;

    /** The words one language may have: the board's rows, above every shipped level. */
    static constexpr size_t MaxWords = 6;
    /** The characters of one word: the squares of one board row. */
    static constexpr size_t MaxWordCharacters = 12;
    /** The keys of one word: the keyboard's two rows of seven. */
    static constexpr size_t MaxWordKeys = 14;

    /** The faults of a level's contents, at most one a word; none when it can be played. */
    static std::vector<PlayabilityFault> ContentsFaults(LevelData& levelData);
    /** The fault of a level's photo, judged without decoding it; none when the game can show it. */
    static std::vector<PlayabilityFault> PhotoFaults(std::span<const uint8_t> photo);
};

} // namespace VantorelLab
