// LetterInputTests.cpp
// Keys placed and taken back, the selection, and the word check with its sounds.
#include "tests/game/rules/RulesGame.h"

#include <gtest/gtest.h>

namespace RulesTest
{
namespace
{

using Sounds = std::vector<std::string>;

// Level 3's board: CAT (selected first), EGG, ICE-CREAM.
struct LevelThree : ::testing::Test
{
    LevelThree() { game.ReachLevel(3); }

    Word& Cat() const { return game.WordAt(0); }
    Word& Egg() const { return game.WordAt(1); }
    Word& IceCream() const { return game.WordAt(2); }

    Device device;
    RulesGame game{device};
};

TEST_F(LevelThree, AKeyGoesToTheFirstFreePositionAndAPlacedOrFixedKeyOrAFullWordTakesNoTap)
{
    ASSERT_TRUE(Cat().IsSelected);
    KeyboardLetter& a = RulesGame::FreeKey(Cat(), u'A');
    game.Game->OnKeyboardLetterClick(a);
    EXPECT_EQ(a.PutIndex, 0);
    EXPECT_EQ(game.TakeSounds(), Sounds{"EnterLetter"});

    game.Game->OnKeyboardLetterClick(a); // it no longer shows a letter on the keyboard
    EXPECT_EQ(a.PutIndex, 0);
    game.Type(u"XY"); // full and wrong
    EXPECT_EQ(game.TakeSounds(), (Sounds{"EnterLetter", "EnterLetter", "WrongWord"}));
    EXPECT_FALSE(Cat().CanPutLetters());

    KeyboardLetter& c = RulesGame::FreeKey(Cat(), u'C');
    game.Game->OnKeyboardLetterClick(c);
    EXPECT_EQ(c.PutIndex, -1);
    EXPECT_TRUE(game.TakeSounds().empty());
}

TEST_F(LevelThree, AWrongLetterTakenBackFromTheBoardReturnsAndTheWordCanBeSolved)
{
    game.Type(u"CAX");
    EXPECT_EQ(game.TakeSounds(), (Sounds{"EnterLetter", "EnterLetter", "EnterLetter", "WrongWord"}));
    KeyboardLetter& x = Cat().KeyboardLetters[3];
    ASSERT_EQ(x.PutIndex, 2);
    game.Game->OnBoardLetterClicked(Cat(), &x);
    EXPECT_EQ(x.PutIndex, -1);
    EXPECT_EQ(game.TakeSounds(), Sounds{"RemoveLetter"});

    // An empty square of the selected word does nothing, not even a sound.
    game.Game->OnBoardLetterClicked(Cat(), nullptr);
    EXPECT_TRUE(game.TakeSounds().empty());

    game.Type(u"T");
    EXPECT_TRUE(Cat().IsSolved());
    EXPECT_EQ(game.TakeSounds(), (Sounds{"EnterLetter", "GoodWord1"}));
    // A fixed letter of a solved word cannot be taken back.
    game.Game->OnBoardLetterClicked(Cat(), &Cat().KeyboardLetters[0]);
    EXPECT_EQ(Cat().KeyboardLetters[0].PutIndex, 0);
}

TEST_F(LevelThree, LeavingAWordReturnsItsTypedKeysAndKeepsItsFixedOnes)
{
    game.Game->OnBoardLetterClicked(IceCream(), nullptr);
    EXPECT_EQ(game.TakeSounds(), Sounds{"CommonTap"});
    EXPECT_TRUE(IceCream().IsSelected);
    EXPECT_FALSE(Cat().IsSelected);

    IceCream().RevealLetter(0, 0); // a fixed I, as a hint or a restored save leaves it
    game.Type(u"CE");
    EXPECT_EQ(IceCream().GetCurrentLetterIndex(), 4); // the hyphen at 3 is never typed
    game.Game->OnBoardLetterClicked(Egg(), nullptr);
    EXPECT_TRUE(Egg().IsSelected);
    EXPECT_FALSE(IceCream().IsSelected);
    const auto& keys = IceCream().KeyboardLetters;
    EXPECT_EQ(
        std::count_if(keys.begin(), keys.end(), [](const KeyboardLetter& key) { return key.PutIndex >= 0; }),
        1);
    EXPECT_EQ(keys[0].PutIndex, 0);
}

TEST_F(LevelThree, AWordWithAFixedFirstLetterIsJudgedWhenItsOtherPositionsAreTyped)
{
    Cat().RevealLetter(0, 0);
    game.Type(u"A");
    EXPECT_FALSE(Cat().IsSolved());
    EXPECT_EQ(Cat().KeyboardLetters[1].PutIndex, 1);
    game.Type(u"T");
    EXPECT_TRUE(Cat().IsSolved());
}

TEST_F(LevelThree, ASolvedWordSelectsTheFirstUnsolvedWordOfTheBoardAndTheLastOneCompletesTheLevel)
{
    // The good-word sound counts the solved words of the board, whatever their order.
    const auto solvedSound = [&] { return game.TakeSounds().back(); };
    game.Game->OnBoardLetterClicked(Egg(), nullptr);
    game.Solve(Egg());
    EXPECT_EQ(solvedSound(), "GoodWord1");
    EXPECT_TRUE(Cat().IsSelected); // not the word after EGG
    EXPECT_FALSE(IceCream().IsSelected);
    game.Solve(IceCream());
    EXPECT_EQ(solvedSound(), "GoodWord2");
    EXPECT_EQ(game.Game->GameSave.CurrentLevelNumber, 3);
    game.Solve(Cat()); // the last unsolved word, first on the board
    EXPECT_EQ(game.Game->GameSave.CurrentLevelNumber, 4);
}

TEST_F(LevelThree, ClearingTakesOutTheTypedLettersAndWithNoSelectedWordWarns)
{
    game.Type(u"CA");
    game.Game->ClearSelectedWordLetters();
    EXPECT_EQ(Cat().GetCurrentLetterIndex(), 0);
    EXPECT_TRUE(Cat().IsSelected);

    Cat().IsSelected = false;
    game.Game->ClearSelectedWordLetters();
    EXPECT_TRUE(game.Log.Contains(Engine::LogLevel::Warning, "Current level selected word is null"));
}

TEST_F(LevelThree, KeysAndWordsThatAreNotOnTheCurrentBoardAreIgnoredWithAWarning)
{
    // What a view may still hold: a key of another word, a word of another level.
    Level other(VantorelLab::LevelData::FromResources(
        R"({"number": 9, "languages": [{"code": "en", "words": [{"value": "OWL", "letters": "OWLX"}]}]})"));
    other.InitializeLevel(game.Game->GameSave);
    Word& otherWord = other.CurrentProgress()->Words.at(0);
    otherWord.IsSelected = false;
    KeyboardLetter& eggsKey = RulesGame::FreeKey(Egg(), u'E');
    game.Log.Clear();

    game.Game->OnKeyboardLetterClick(eggsKey);
    game.Game->OnBoardLetterClicked(otherWord, nullptr);
    game.Game->OnBoardLetterClicked(Egg(), &RulesGame::FreeKey(Cat(), u'C'));
    EXPECT_EQ(eggsKey.PutIndex, -1);
    EXPECT_EQ(Cat().GetCurrentLetterIndex(), 0);
    EXPECT_TRUE(Cat().IsSelected);
    EXPECT_FALSE(Egg().IsSelected);
    EXPECT_FALSE(otherWord.IsSelected);
    EXPECT_EQ(game.Log.CountAt(Engine::LogLevel::Warning), 3);
    EXPECT_TRUE(game.TakeSounds().empty());
}

TEST(LetterInput, SuccessiveSolvedWordsCycleThroughTheFourGoodWordVariants)
{
    const Device device;
    RulesGame game(device);
    game.ReachLevel(2);
    Sounds goodWords;
    for (int32_t index = 0; index < 6; ++index)
    {
        game.Solve(game.WordAt(index));
        for (const std::string& sound : game.TakeSounds())
            if (sound.rfind("GoodWord", 0) == 0)
                goodWords.push_back(sound);
    }
    EXPECT_EQ(goodWords,
              (Sounds{"GoodWord1", "GoodWord2", "GoodWord3", "GoodWord4", "GoodWord1", "GoodWord2"}));
}

} // namespace
} // namespace RulesTest
