// LetterRevealerTests.cpp
// Letters fixed in advance: how many per word, where, and the tutorial level's keyboard order.
#include "game/level/LetterRevealer.h"

#include "engine/core/Random.h"
#include "game/level/Level.h"
#include "game/level/OrdinalIgnoreCase.h"
#include "game/rules/GameController.h"
#include "game/storage/GameSave.h"
#include "tests/game/level/LevelTestContents.h"
#include "tests/game/support/TestGame.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{

using GameTests::EnglishLevel;
using GameTests::LevelContents;
using VantorelLab::GameSave;
using VantorelLab::KeyboardLetter;
using VantorelLab::Level;
using VantorelLab::LevelData;
using VantorelLab::Word;

// Enough seeds that every allowed count shows up, and few enough to stay quick.
constexpr uint32_t Seeds = 200;

// GoogleTest builds a new fixture for each test, so every test starts with its own folder and
// game. The static helpers touch neither member directly, but the levels they build depend on the
// running game's settings.
class LetterRevealerTest : public testing::Test
{
protected:
    LetterRevealerTest() : _run(_data.Path(), GameTests::ControllersIn(WORDFRAME_LEVEL_TEST_ASSETS)) {}

    // Returned by reference, so a test can change the letter counts in the running game before it
    // builds a level.
    VantorelLab::GameSettings& Settings() { return _run.Game->GameSettings; }

    // The number of fixed keys of each word, for a fresh level built from `contents`.
    static std::vector<int> Revealed(const std::string& contents, uint32_t seed)
    {
        // Seeding comes before the level is built, so a failing seed can be replayed alone with
        // the same result.
        Engine::Random::Seed(seed);
        Level level(LevelData::FromResources(contents));
        level.InitializeLevel(GameSave{});
        std::vector<int> counts;
        for (const Word& word : level.CurrentProgress()->Words)
        {
            ExpectFixedKeysStandOnTheirOwnLetters(word);
            int fixed = 0;
            for (const KeyboardLetter& key : word.KeyboardLetters)
                fixed += key.HintUsed;
            counts.push_back(fixed);
        }
        return counts;
    }

    static void ExpectFixedKeysStandOnTheirOwnLetters(const Word& word)
    {
        // Holds the positions already taken; insert reports false when a second key claims the
        // same one.
        std::set<int32_t> positions;
        for (const KeyboardLetter& key : word.KeyboardLetters)
        {
            if (!key.HintUsed)
                continue;
            // Must be fatal, because PutIndex is used below as an index into the word. It leaves
            // only this helper, so the caller carries on counting.
            ASSERT_TRUE(word.IsLetterPosition(key.PutIndex));
            EXPECT_TRUE(positions.insert(key.PutIndex).second) << "two keys on one position";
            EXPECT_TRUE(VantorelLab::OrdinalIgnoreCase::Equals(
                key.Value.front(), word.Value[static_cast<size_t>(key.PutIndex)]));
        }
    }

    // Declared before _run, since members are built in this order and the game's constructor needs
    // the folder's path.
    EngineTests::TempFolder _data;
    GameTests::TestGame _run;
};

TEST_F(LetterRevealerTest, OnboardingLevelsGetMoreLettersThanLaterOnes)
{
    // Board order: A, BE, SUN, TREES.
    const struct
    {
        int32_t level;
        std::vector<std::set<int>> allowed;
    } cases[] = {
        {50, {{0}, {1}, {1, 2}, {1, 2}}},
        {51, {{0}, {0, 1}, {0, 1}, {0, 1}}},
    };
    for (const auto& c : cases)
    {
        // One slot per word in board order, not in the order the contents list them: slot 0 is A,
        // slot 3 is TREES.
        std::vector<std::set<int>> seen(4);
        for (uint32_t seed = 0; seed < Seeds; ++seed)
        {
            const auto counts = Revealed(EnglishLevel(c.level, {"TREES", "A", "SUN", "BE"}), seed);
            for (size_t w = 0; w < counts.size(); ++w)
                seen[w].insert(counts[w]);
        }
        // Set equality checks both directions: a count outside the allowed set fails, and so does
        // an allowed count that no seed produced.
        EXPECT_EQ(seen, c.allowed) << "level " << c.level;
    }
}

TEST_F(LetterRevealerTest, RepeatedLettersFixDifferentKeysAtTheChosenPositions)
{
    // Equal minimum and maximum leave only the choice of positions to chance. Three of ANNA's four
    // letters always include both Ns or both As, so repeated letters come up on every seed.
    Settings().OnboardingRevealedLettersPerWordMin = 3;
    Settings().OnboardingRevealedLettersPerWordMax = 3;
    bool bothNs = false;
    for (uint32_t seed = 0; seed < Seeds; ++seed)
    {
        Engine::Random::Seed(seed);
        Level level(LevelData::FromResources(LevelContents(9, {{"en", {{"ANNA", "NANAX"}}}})));
        level.InitializeLevel(GameSave{});
        const Word& word = level.CurrentProgress()->Words[0];
        ExpectFixedKeysStandOnTheirOwnLetters(word);
        // Keys 0 and 2 of NANAX are the two Ns. One seed that leaves out an A is enough to fix
        // both.
        bothNs |= word.KeyboardLetters[0].HintUsed && word.KeyboardLetters[2].HintUsed;
    }
    EXPECT_TRUE(bothNs);
}

TEST_F(LetterRevealerTest, AWordWhoseLettersAreAllRevealedStartsSolvedAndIsNotSelected)
{
    Settings().RevealedLettersPerWordMin = 2;
    Settings().RevealedLettersPerWordMax = 2;
    // The hyphen has no key in XYQ, so two fixed letters complete X-Y, while SUNNY still lacks
    // three.
    Level level(LevelData::FromResources(LevelContents(60, {{"en", {{"X-Y", "XYQ"}, {"SUNNY", "SUNNYQ"}}}})));
    level.InitializeLevel(GameSave{});
    const auto& words = level.CurrentProgress()->Words;
    EXPECT_TRUE(words[0].IsSolved());
    EXPECT_FALSE(words[1].IsSolved());
    // Compares addresses, which works because words is a reference into the level's progress and
    // not a copy.
    EXPECT_EQ(level.GetSelectedWord(), &words[1]);
}

TEST_F(LetterRevealerTest, TheTutorialRevealsByKeyboardPositionAndSparesItsFirstWord)
{
    Settings().OnboardingRevealedLettersPerWordMin = 2;
    Settings().OnboardingRevealedLettersPerWordMax = 2;
    // The second word's keyboard breaks the tutorial's rule at its second key: that pick reveals nothing.
    const std::string contents = LevelContents(1, {{"en", {{"COW", "COWNA"}, {"GRASS", "GXASSRI"}}}});
    std::set<int> revealedInGrass;
    for (uint32_t seed = 0; seed < Seeds; ++seed)
    {
        Engine::Random::Seed(seed);
        Level level(LevelData::FromResources(contents));
        level.InitializeLevel(GameSave{});
        // Stops the test if level 1 is not the tutorial, as the checks below hold only for its
        // keyboard rule.
        ASSERT_TRUE(level.IsTutorial());
        const auto& words = level.CurrentProgress()->Words;
        for (const KeyboardLetter& key : words[0].KeyboardLetters)
            EXPECT_FALSE(key.HintUsed);
        int fixed = 0;
        for (const KeyboardLetter& key : words[1].KeyboardLetters)
        {
            if (!key.HintUsed)
                continue;
            ++fixed;
            EXPECT_LT(key.Index, 5);
            // Key 1 of GXASSRI is X, but letter 1 of GRASS is R. The R on key 5 is not used in its
            // place, as the limit above confirms.
            EXPECT_NE(key.Index, 1);
            EXPECT_EQ(key.PutIndex, key.Index);
        }
        revealedInGrass.insert(fixed);
    }
    // Two picks among five positions: 0 and 3 fix G and S, giving 2, while 0 and 1 fix only G,
    // giving 1. A count of 0 would mean position 1 was picked twice.
    EXPECT_EQ(revealedInGrass, (std::set<int>{1, 2}));
}

} // namespace
