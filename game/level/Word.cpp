// Word.cpp
// Placing, judging and fixing the keys of a word.
#include "game/level/Word.h"

#include "game/level/OrdinalIgnoreCase.h"
#include "game/rules/GameSettings.h"

#include <algorithm>

namespace VantorelLab
{

// A key's `PutIndex` is the sole record of where it stands: negative when off the board, otherwise
// a position in `Value`. Nothing about progress is cached, so the methods below work it out afresh
// from the keys on each call.
Word::Word(std::u16string value, std::vector<KeyboardLetter> keyboardLetters, int32_t index)
    : Index(index), Value(std::move(value)), KeyboardLetters(std::move(keyboardLetters))
{
}

// Works in UTF-16 units: "ICE CREAM" has nine, one of them a space, so the result is 8.
int32_t Word::GetWordLengthWithoutSpecialChars() const
{
    return static_cast<int32_t>(std::count_if(Value.begin(), Value.end(),
                                              [](char16_t c) { return !GameSettings::IsSpecialChar(c); }));
}

// Compares two counts and not positions, so it relies on each placed key holding a letter position
// of its own.
bool Word::CanPutLetters() const
{
    return CountPutLetters() < GetWordLengthWithoutSpecialChars();
}

int32_t Word::GetCurrentLetterIndex() const
{
    // A word without keys gives -1 even though its positions are free, since there is nothing to
    // place.
    if (KeyboardLetters.empty())
        return -1;
    // One pass over the keys and one over the positions: a walk of the keys per position would
    // grow with the square of the word's length.
    std::vector<bool> taken(Value.size(), false);
    // An unplaced key has a negative `PutIndex`, which must not be used to index `taken`; the
    // position test filters it out.
    for (const KeyboardLetter& letter : KeyboardLetters)
        if (IsLetterPosition(letter.PutIndex))
            taken[static_cast<size_t>(letter.PutIndex)] = true;
    // For "TO-DO" with keys at 0 and 1, position 2 is the hyphen and is passed over, so the result
    // is 3.
    for (size_t position = 0; position < Value.size(); ++position)
        if (!taken[position] && !GameSettings::IsSpecialChar(Value[position]))
            return static_cast<int32_t>(position);
    return -1;
}

std::u16string Word::GetWordFromPutLetters() const
{
    // The cells are views into `Value` and the keys' own strings, which stay unchanged until the
    // word is joined below.
    std::vector<std::u16string_view> cells(Value.size());
    for (size_t position = 0; position < Value.size(); ++position)
        if (GameSettings::IsSpecialChar(Value[position]))
            cells[position] = std::u16string_view(Value).substr(position, 1);
    for (const KeyboardLetter& letter : KeyboardLetters)
        if (letter.PutIndex >= 0 && static_cast<size_t>(letter.PutIndex) < cells.size())
            cells[static_cast<size_t>(letter.PutIndex)] = letter.Value;
    std::u16string word;
    word.reserve(Value.size());
    // Gaps close up in the result: "CAT" with keys at 0 and 2 gives "CT". That is why `IsSolved`
    // asks for a full word first.
    for (const std::u16string_view cell : cells)
        word += cell;
    return word;
}

bool Word::IsSolved() const
{
    return !CanPutLetters() && OrdinalIgnoreCase::Equals(GetWordFromPutLetters(), Value);
}

void Word::ResetPutLetters()
{
    // A solved word must keep its letters, so it is left alone whether or not its keys are fixed
    // yet.
    if (KeyboardLetters.empty() || IsSolved())
        return;
    for (KeyboardLetter& letter : KeyboardLetters)
        if (!letter.HintUsed && letter.PutIndex >= 0)
            letter.PutIndex = -1;
}

void Word::MarkAllLettersHinted()
{
    // Unplaced keys are passed over: a fixed key with `PutIndex` -1 is how `RevealLetter` records
    // a removed one.
    for (KeyboardLetter& letter : KeyboardLetters)
        if (letter.PutIndex >= 0)
            letter.HintUsed = true;
}

void Word::RevealLetter(int32_t letterIndex, int32_t putIndex)
{
    if (letterIndex < 0 || static_cast<size_t>(letterIndex) >= KeyboardLetters.size())
        return;
    KeyboardLetter& letter = KeyboardLetters[static_cast<size_t>(letterIndex)];
    // `putIndex` is stored without a check, so a saved record has to pass `CanRestoreLetter`
    // beforehand.
    letter.HintUsed = true;
    letter.PutIndex = putIndex;
}

bool Word::IsLetterPosition(int32_t position) const
{
    return position >= 0 && static_cast<size_t>(position) < Value.size() &&
           !GameSettings::IsSpecialChar(Value[static_cast<size_t>(position)]);
}

bool Word::IsPositionTaken(int32_t position) const
{
    return std::any_of(KeyboardLetters.begin(), KeyboardLetters.end(),
                       [position](const KeyboardLetter& letter) { return letter.PutIndex == position; });
}

bool Word::CanRestoreLetter(int32_t letterIndex, int32_t putIndex) const
{
    if (letterIndex < 0 || static_cast<size_t>(letterIndex) >= KeyboardLetters.size())
        return false;
    const std::u16string& key = KeyboardLetters[static_cast<size_t>(letterIndex)].Value;
    // The comparisons below and in `CanSpareKey` read one unit of the key, so an empty or longer
    // key is refused here.
    if (key.size() != 1)
        return false;
    if (putIndex == -1)
        return CanSpareKey(letterIndex);
    // `IsLetterPosition` comes first because it guards the index into `Value` at the end.
    return IsLetterPosition(putIndex) && !IsPositionTaken(putIndex) &&
           OrdinalIgnoreCase::Equals(key[0], Value[static_cast<size_t>(putIndex)]);
}

// `CanRestoreLetter` must have checked the index and the key's length, as neither is checked again
// here.
bool Word::CanSpareKey(int32_t letterIndex) const
{
    const char16_t letter = KeyboardLetters[static_cast<size_t>(letterIndex)].Value[0];
    const auto needed = std::count_if(Value.begin(), Value.end(), [letter](char16_t character) {
        return !GameSettings::IsSpecialChar(character) && OrdinalIgnoreCase::Equals(character, letter);
    });
    const auto kept =
        std::count_if(KeyboardLetters.begin(), KeyboardLetters.end(), [&](const KeyboardLetter& other) {
            return other.Index != letterIndex && !other.RemovedByHint() && other.Value.size() == 1 &&
                   OrdinalIgnoreCase::Equals(other.Value[0], letter);
        });
    // "BOOK" needs two O keys: if two remain without this one, it can go; if one remains, it
    // cannot. A letter the word lacks needs none, so its key can be spared.
    return kept >= needed;
}

int32_t Word::CountPutLetters() const
{
    return static_cast<int32_t>(
        std::count_if(KeyboardLetters.begin(), KeyboardLetters.end(),
                      [](const KeyboardLetter& letter) { return letter.PutIndex >= 0; }));
}

} // namespace VantorelLab
