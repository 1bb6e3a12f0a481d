// HintTests.cpp
// The three hints: which keys they touch, what they cost, when they do nothing, what they play.
#include "tests/game/rules/RulesGame.h"

#include "engine/core/Random.h"

#include "game/rules/HintProcessor.h"

#include <gtest/gtest.h>

namespace RulesTest
{
namespace
{

using Sounds = std::vector<std::string>;

// The predicate is a plain function pointer, so the three key states below can be passed by name;
// the cast keeps the count comparable with the int literals in the tests.
int32_t CountKeys(const Word& word, bool (*predicate)(const KeyboardLetter&))
{
    return static_cast<int32_t>(
        std::count_if(word.KeyboardLetters.begin(), word.KeyboardLetters.end(), predicate));
}

bool Removed(const KeyboardLetter& key)
{
    return key.RemovedByHint();
}
// A key a hint placed on the board. Together with Typed it covers each key with a PutIndex of 0 or
// more, and no key counts as both.
bool Fixed(const KeyboardLetter& key)
{
    return key.HintUsed && key.PutIndex >= 0;
}
bool Typed(const KeyboardLetter& key)
{
    return !key.HintUsed && key.PutIndex >= 0;
}

// Level 3's board: CAT (keys C A T X Y, selected first), EGG (keys G E G K), ICE-CREAM.
struct LevelThreeHints : ::testing::Test
{
    // Levels 1 and 2 are played through first, which is why the tests start from 108 coins and not
    // the 100 of TestSettings. ReachLevel also drains the sounds.
    LevelThreeHints() { game.ReachLevel(3); }

    Word& Cat() const { return game.WordAt(0); }
    Word& Egg() const { return game.WordAt(1); }
    void Select(Word& word)
    {
        // The null key stands for a tap on an empty square. Its tap sound is drained so that later
        // checks see only what the hint plays.
        game.Game->OnBoardLetterClicked(word, nullptr);
        game.TakeSounds();
    }

    // Must be declared before the game: the game is then destroyed first, and its save on quitting
    // still finds the folder.
    Device device;
    RulesGame game{device};
};

TEST(RemoveLetterHint, OfALetterOnMoreKeysThanTheWordNeedsOnlyTheTrueDecoyGoes)
{
    // EGG with keys G, E, G, K: both Gs are needed, so K is the only decoy, whatever the shuffle.
    for (uint32_t seed = 1; seed <= 12; ++seed)
    {
        const Device device;
        RulesGame game(device);
        game.ReachLevel(3);
        game.Game->OnBoardLetterClicked(game.WordAt(1), nullptr);
        // Seeded right before the hint, so random draws made on the way to level 3 cannot
        // influence which key is picked.
        Engine::Random::Seed(seed);
        game.Game->UseHint(HintType::RemoveLetter);
        const Word& egg = game.WordAt(1);
        EXPECT_TRUE(egg.KeyboardLetters[3].RemovedByHint()) << seed;
        EXPECT_EQ(CountKeys(egg, Removed), 1) << seed;
        EXPECT_FALSE(game.Game->CanUseHint(HintType::RemoveLetter)) << seed;
    }
}

TEST_F(LevelThreeHints, RemoveLetterTakesTheDecoysAtRandomUntilOnlyTheWordsKeysRemain)
{
    game.Game->UseHint(HintType::RemoveLetter);
    EXPECT_EQ(game.TakeSounds(), Sounds{"RemoveLetterHint"});
    EXPECT_EQ(CountKeys(Cat(), Removed), 1);
    // Keys 3 and 4 are X and Y, the decoys; either may go first.
    EXPECT_TRUE(Cat().KeyboardLetters[3].RemovedByHint() || Cat().KeyboardLetters[4].RemovedByHint());
    EXPECT_TRUE(game.Game->CanUseHint(HintType::RemoveLetter));
    game.Game->UseHint(HintType::RemoveLetter);
    EXPECT_EQ(CountKeys(Cat(), Removed), 2);
    EXPECT_TRUE(Cat().KeyboardLetters[3].RemovedByHint() && Cat().KeyboardLetters[4].RemovedByHint());
    EXPECT_FALSE(game.Game->CanUseHint(HintType::RemoveLetter));
    EXPECT_EQ(game.Game->Statistics.HintsUsed, 2);
    EXPECT_EQ(game.Game->GameSave.Coins, 108 - 40);

    game.Game->UseHint(HintType::RemoveLetter); // NotUsed: nothing taken, nothing counted
    EXPECT_EQ(game.Game->GameSave.Coins, 108 - 40);
    EXPECT_EQ(game.Game->Statistics.HintsUsed, 2);
    // This one sound belongs to the second hint, since the sounds were last taken after the first;
    // the third use added none.
    EXPECT_EQ(game.TakeSounds(), Sounds{"RemoveLetterHint"});
}

TEST_F(LevelThreeHints, AHintFirstTakesOutTheTypedLettersAndKeepsTheFixedOnes)
{
    Cat().RevealLetter(0, 0);
    // C is fixed at 0, so X lands on position 1 and blocks it until the hint takes it out.
    game.Type(u"X");
    ASSERT_EQ(CountKeys(Cat(), Typed), 1);
    game.Game->UseHint(HintType::RevealRandomLetter);
    EXPECT_EQ(CountKeys(Cat(), Typed), 0);
    // The fixed C plus one newly revealed letter, either A or T.
    EXPECT_EQ(CountKeys(Cat(), Fixed), 2);
    EXPECT_EQ(Cat().KeyboardLetters[0].PutIndex, 0);
    EXPECT_EQ(Cat().KeyboardLetters[3].PutIndex, -1);
}

TEST_F(LevelThreeHints, RevealingTheLastOpenLetterSolvesTheWordWithGoodWordThenTheHintSound)
{
    // With C and T fixed, only A at position 1 is open, so the random pick has a single outcome.
    Cat().RevealLetter(0, 0);
    Cat().RevealLetter(2, 2);
    game.Game->UseHint(HintType::RevealRandomLetter);
    EXPECT_TRUE(Cat().IsSolved());
    EXPECT_EQ(Cat().KeyboardLetters[1].PutIndex, 1);
    EXPECT_EQ(game.TakeSounds(), (Sounds{"GoodWord1", "RevealLetterHint"}));
    EXPECT_TRUE(Egg().IsSelected);
}

TEST_F(LevelThreeHints, RevealWordFillsOnlyTheOpenPositionsAndSolvesWithoutGoodWord)
{
    Select(game.WordAt(2)); // ICE-CREAM
    Word& iceCream = game.WordAt(2);
    iceCream.RevealLetter(1, 1); // C
    // The arguments are key index, then position. The hyphen at position 3 has no key, so M is key
    // 7 but belongs at position 8.
    iceCream.RevealLetter(7, 8); // M
    game.Game->UseHint(HintType::RevealWord);
    EXPECT_TRUE(iceCream.IsSolved());
    EXPECT_EQ(iceCream.KeyboardLetters[1].PutIndex, 1);
    EXPECT_EQ(iceCream.KeyboardLetters[7].PutIndex, 8);
    EXPECT_EQ(iceCream.KeyboardLetters[8].PutIndex, -1); // the decoy Q stays on the keyboard
    EXPECT_FALSE(iceCream.KeyboardLetters[8].HintUsed);
    EXPECT_EQ(game.TakeSounds(), Sounds{"RevealWordHint"});
    EXPECT_EQ(game.Game->GameSave.Coins, 108 - 50);
    // Selection goes to the first unsolved word of the board, even though it stands before the
    // solved one.
    EXPECT_TRUE(Cat().IsSelected);
}

TEST_F(LevelThreeHints, CoinsEqualToThePriceAreEnoughAndFewerOpenTheWatchAdPopupChangingNothing)
{
    game.Game->GameSave.Coins = 50;
    game.Type(u"C");
    game.Game->UseHint(HintType::RevealWord);
    EXPECT_EQ(game.Game->GameSave.Coins, 0);
    EXPECT_TRUE(Cat().IsSolved());
    EXPECT_EQ(game.Game->Statistics.HintsUsed, 1);

    game.Type(u"E"); // EGG is selected now
    game.TakeSounds();
    EXPECT_TRUE(game.Game->CanUseHint(HintType::RemoveLetter)); // the buttons stay enabled
    // The price is 20 and the previous hint left 0 coins.
    game.Game->UseHint(HintType::RemoveLetter);
    game.Seconds(1);
    EXPECT_EQ(game.CurrentPopup(), PopupNames::WatchAd);
    EXPECT_EQ(CountKeys(Egg(), Typed), 1); // not even the typed letter is taken out
    EXPECT_EQ(CountKeys(Egg(), Removed), 0);
    EXPECT_EQ(game.Game->Statistics.HintsUsed, 1);
}

TEST_F(LevelThreeHints, AHintBoughtWhileAPopupShowsClosesIt)
{
    game.Popups->Show(PopupNames::HintsShowcase);
    game.Seconds(1);
    ASSERT_EQ(game.CurrentPopup(), PopupNames::HintsShowcase);
    game.Game->UseHint(HintType::RevealRandomLetter);
    game.Seconds(1);
    EXPECT_EQ(game.CurrentPopup(), std::nullopt);
}

TEST_F(LevelThreeHints, WithNoSelectedWordNoHintCanBeUsedAndNoneIsCharged)
{
    // Cleared directly on the word; the 108 coins would cover each of the three prices, so only
    // the missing selection can refuse the hint.
    Cat().IsSelected = false;
    for (const HintType type : {HintType::RemoveLetter, HintType::RevealRandomLetter, HintType::RevealWord})
    {
        EXPECT_FALSE(game.Game->CanUseHint(type));
        game.Game->UseHint(type);
    }
    EXPECT_EQ(game.Game->GameSave.Coins, 108);
    EXPECT_EQ(game.Game->Statistics.HintsUsed, 0);
}

TEST_F(LevelThreeHints, AMissingPriceIsRaisedAndAnUnknownHintIsLogged)
{
    // RevealWord is the last row in TestSettings, so pop_back drops exactly that price.
    game.Game->GameSettings.HintPrices.pop_back(); // no RevealWord row; the hints cache prices on first use
    EXPECT_THROW(game.Game->UseHint(HintType::RevealWord), VantorelLab::HintPriceNotFound);
    EXPECT_TRUE(game.Log.Contains(Engine::LogLevel::Error, "Could not find price for hint type: RevealWord"));
    EXPECT_EQ(CountKeys(Cat(), Fixed), 0);

    VantorelLab::HintProcessor processor;
    // 9 matches none of the three hints; unlike the missing price, this is reported through the
    // returned status and the log, not by an exception.
    EXPECT_EQ(processor.UseHint(static_cast<HintType>(9)).Status, VantorelLab::HintUseStatus::NotUsed);
    EXPECT_TRUE(
        game.Log.Contains(Engine::LogLevel::Error, "Hint with type 9 is not implemented or defined!"));
}

} // namespace
} // namespace RulesTest
