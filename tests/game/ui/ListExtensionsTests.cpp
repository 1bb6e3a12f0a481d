// ListExtensionsTests.cpp
// The forward Fisher–Yates shuffle over the shared generator, and find.
#include "engine/core/Random.h"
#include "game/ui/ListExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{

using VantorelLab::ListExtensions;

// Checks the shuffle from three sides: lists too short to change, the exact sequence of draws for
// a known seed, and the evenness of the results over many runs. The shuffle draws from a generator
// shared by the whole program, so the tests that depend on its output seed it first. The search
// test covers a match, a miss and a null list.
TEST(ListExtensions, ShuffleLeavesEmptyAndSingleListsUnchanged)
{
    std::vector<int> empty;
    ListExtensions::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> single{7};
    ListExtensions::Shuffle(single);
    EXPECT_EQ(single, std::vector<int>{7});
}

TEST(ListExtensions, ShuffleWalksForwardDrawingFromTheSharedGenerator)
{
    // The draws the forward walk makes, replayed by hand from the same seed.
    Engine::Random::Seed(1234);
    // At index i the partner comes from i to 7, so an element already placed is not moved again
    // and the last step swaps with itself.
    std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7};
    for (int32_t i = 0; i < 8; ++i)
        std::swap(expected[i], expected[Engine::Random::Range(i, 8)]);

    // Seeding again rewinds the generator; otherwise the shuffle would continue after the eight
    // draws made above.
    Engine::Random::Seed(1234);
    std::vector<int> shuffled{0, 1, 2, 3, 4, 5, 6, 7};
    ListExtensions::Shuffle(shuffled);
    EXPECT_EQ(shuffled, expected);
}

TEST(ListExtensions, ShuffleGivesEveryPermutationOfThreeEquallyOften)
{
    Engine::Random::Seed(20240229);
    constexpr int Runs = 60000;
    std::map<std::string, int> counts;
    for (int run = 0; run < Runs; ++run)
    {
        // Each run starts from the same order, so the counts measure single shuffles and not a
        // chain of them.
        std::string letters = "abc";
        ListExtensions::Shuffle(letters);
        ++counts[letters];
    }
    // A permutation that never came up has no map entry and would be left out of the sum below, so
    // all six must be present.
    ASSERT_EQ(counts.size(), 6u);
    const double expected = Runs / 6.0;
    double chiSquare = 0;
    for (const auto& [permutation, count] : counts)
        chiSquare += (count - expected) * (count - expected) / expected;
    // 5 degrees of freedom: 20.5 is exceeded by chance once in a thousand runs.
    EXPECT_LT(chiSquare, 20.5);
}

TEST(ListExtensions, FindAnswersTheFirstMatchInListOrder)
{
    struct Item
    {
        int key;
        std::string name;
    };
    std::vector<Item> items{{1, "one"}, {2, "two"}, {2, "second two"}};
    // Starts out non-null, so the null expected after a miss must have been written by the call.
    const Item* found = &items[0];

    EXPECT_TRUE(ListExtensions::Find(
        &items, [](const Item& item) { return item.key == 2; }, found));
    EXPECT_EQ(found, &items[1]);
    EXPECT_FALSE(ListExtensions::Find(
        &items, [](const Item& item) { return item.key == 3; }, found));
    EXPECT_EQ(found, nullptr);

    std::vector<Item>* none = nullptr;
    found = &items[0];
    // The predicate accepts everything, so the false result can come only from the null list.
    EXPECT_FALSE(ListExtensions::Find(
        none, [](const Item&) { return true; }, found));
    EXPECT_EQ(found, nullptr);
}

} // namespace
