// WordTests.cpp
// Placing, judging, resetting and fixing the keys of a word.
#include "game/level/Word.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using VantorelLab::KeyboardLetter;
using VantorelLab::Word;

// Makes one key per UTF-16 unit, so a character outside the 16-bit range would be split over two
// keys. Keys start unplaced at -1, and each Index equals the key's place in `letters`, which lets
// the tests name keys by number.
Word MakeWord(const std::u16string& value, const std::u16string& letters)
{
    std::vector<KeyboardLetter> keys;
    for (size_t k = 0; k < letters.size(); ++k)
        keys.push_back({std::u16string(1, letters[k]), -1, false, static_cast<int32_t>(k), false});
    return Word(value, std::move(keys), 0);
}

// Types the keys in order at the current letter position, as taps on the keyboard do.
void Type(Word& word, const std::vector<int>& keyIndices)
{
    // The position is asked for again before each key, because placing one moves it on. Once the
    // word is full the answer is -1, which leaves the key unplaced.
    for (const int key : keyIndices)
        word.KeyboardLetters[static_cast<size_t>(key)].PutIndex = word.GetCurrentLetterIndex();
}

TEST(Word, AHyphenatedWordSkipsTheHyphenAndIsSolvedByItsLetters)
{
    Word word = MakeWord(u"ICE-CREAM", u"ICECREAMXZ");
    EXPECT_EQ(word.GetWordLengthWithoutSpecialChars(), 8);
    std::vector<int32_t> positions;
    for (int key = 0; key < 8; ++key)
    {
        // Recorded before the key is placed. The list jumps from 2 to 4 because position 3 is the
        // hyphen.
        positions.push_back(word.GetCurrentLetterIndex());
        EXPECT_FALSE(word.IsSolved());
        Type(word, {key});
    }
    EXPECT_EQ(positions, (std::vector<int32_t>{0, 1, 2, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(word.CanPutLetters());
    EXPECT_EQ(word.GetCurrentLetterIndex(), -1);
    EXPECT_EQ(word.GetWordFromPutLetters(), u"ICE-CREAM");
    EXPECT_TRUE(word.IsSolved());
}

// Only case is ignored: parix fails on its last letter alone, X against S. All the words have five
// letters, so the same five keys fill each of them.
TEST(Word, LettersMatchIgnoringCaseUnitByUnit)
{
    const struct
    {
        std::u16string value;
        std::u16string letters;
        bool solved;
    } cases[] = {
        {u"PARIS", u"paris", true},
        {u"ÄRGER", u"ärger", true},
        {u"ΣΟΦΙΑ", u"σοφια", true},
        {u"PARIS", u"parix", false},
    };
    for (const auto& c : cases)
    {
        Word word = MakeWord(c.value, c.letters);
        Type(word, {0, 1, 2, 3, 4});
        // Copying to std::string narrows each unit, which can garble non-ASCII words, but only in
        // the failure message.
        EXPECT_EQ(word.IsSolved(), c.solved) << std::string(c.value.begin(), c.value.end());
    }
}

// Keys 0, 2, 1, 3 are T, E, R, E, so every needed letter is present and the word is full. It is
// still unsolved, because letters are judged by position.
TEST(Word, AFullWordWithTwoKeysSwappedIsNotSolved)
{
    Word word = MakeWord(u"TREE", u"TREEA");
    Type(word, {0, 2, 1, 3});
    EXPECT_FALSE(word.CanPutLetters());
    EXPECT_EQ(word.GetWordFromPutLetters(), u"TERE");
    EXPECT_FALSE(word.IsSolved());
}

TEST(Word, EmptyCellsContributeNothingAndSpecialCharactersStandFromTheStart)
{
    Word word = MakeWord(u"-UP TO", u"UPTO");
    EXPECT_EQ(word.GetCurrentLetterIndex(), 1);
    EXPECT_EQ(word.GetWordFromPutLetters(), u"- ");
    // Placed directly, because Type would use position 1, the first empty letter cell. Position 5
    // is the final O, and cells 1, 2 and 4 stay empty.
    word.KeyboardLetters[3].PutIndex = 5;
    EXPECT_EQ(word.GetWordFromPutLetters(), u"- O");
    EXPECT_EQ(word.GetCurrentLetterIndex(), 1);
}

TEST(Word, ResetTakesBackTypedKeysOfAnUnsolvedWordOnly)
{
    Word unsolved = MakeWord(u"SUN", u"SUNAB");
    unsolved.RevealLetter(2, 2);  // fixed N
    unsolved.RevealLetter(4, -1); // removed decoy
    Type(unsolved, {3});          // typed A at 0
    // Must free only the typed A at position 0. The fixed N and the removed decoy were settled by
    // RevealLetter and survive, so position 0 is current again.
    unsolved.ResetPutLetters();
    EXPECT_EQ(unsolved.KeyboardLetters[3].PutIndex, -1);
    EXPECT_EQ(unsolved.KeyboardLetters[2].PutIndex, 2);
    EXPECT_TRUE(unsolved.KeyboardLetters[2].HintUsed);
    EXPECT_TRUE(unsolved.KeyboardLetters[4].RemovedByHint());
    EXPECT_EQ(unsolved.GetCurrentLetterIndex(), 0);

    Word solved = MakeWord(u"SUN", u"SUNAB");
    Type(solved, {0, 1, 2});
    // The keys were typed and not fixed, yet they stay, because a solved word is left as it is.
    solved.ResetPutLetters();
    EXPECT_TRUE(solved.IsSolved());
    EXPECT_EQ(solved.KeyboardLetters[2].PutIndex, 2);
}

// Only keys that have a position become fixed. The unused A must stay free, neither fixed nor
// mistaken for a removed decoy.
TEST(Word, MarkingAllLettersHintedFixesPlacedKeysOnly)
{
    Word word = MakeWord(u"SUN", u"SUNAB");
    Type(word, {0, 1, 2});
    word.MarkAllLettersHinted();
    for (int key = 0; key < 3; ++key)
        EXPECT_TRUE(word.KeyboardLetters[static_cast<size_t>(key)].HintUsed);
    EXPECT_FALSE(word.KeyboardLetters[3].HintUsed);
    EXPECT_FALSE(word.KeyboardLetters[3].RemovedByHint());
}

// Six keys have the indexes 0 to 5, so 7 and -1 must change nothing, while 5 is the last valid
// one.
TEST(Word, RevealLetterIgnoresAKeyOutsideTheList)
{
    Word word = MakeWord(u"SUN", u"SUNABC");
    word.RevealLetter(7, 2);
    word.RevealLetter(-1, 2);
    for (const KeyboardLetter& key : word.KeyboardLetters)
    {
        EXPECT_FALSE(key.HintUsed);
        EXPECT_EQ(key.PutIndex, -1);
    }
    word.RevealLetter(5, -1);
    EXPECT_TRUE(word.KeyboardLetters[5].RemovedByHint());
}

// Two queries differ here: empty cells remain, so CanPutLetters is true, yet without keys the
// current position is -1. Code that uses the position as an index has to check it separately.
TEST(Word, AWordWithoutKeysHasNoCurrentLetterAndCannotBeSolved)
{
    Word word = MakeWord(u"SUN", u"");
    EXPECT_EQ(word.GetCurrentLetterIndex(), -1);
    EXPECT_TRUE(word.CanPutLetters());
    EXPECT_FALSE(word.IsSolved());
    word.ResetPutLetters();
}

} // namespace
