// VarietyTests.cpp
// The variety checks on small pools: shares, neighbouring days, words inside words and long words.
#include "tools/levelcheck/Variety.h"

#include "tests/tools/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tools::Tests
{
namespace
{

namespace fs = std::filesystem;

// A level of the given English words (letters are no concern of the variety checks).
std::string Level(int number, const std::vector<std::string>& words)
{
    std::string items;
    for (const auto& word : words)
        items += std::string(items.empty() ? "" : ", ") + R"({"value": ")" + word + R"(", "letters": ")" +
                 word + R"(X"})";
    return R"({"number": )" + std::to_string(number) + R"(, "languages": [{"code": "en", "words": [)" +
           items + "]}]}";
}

// "file:word" of each warning; with `levelsOnly`, only those on one level (not the pool's shares,
// which pools this small cannot help breaking).
std::vector<std::string> WarnedWords(const VarietyReport& report, bool levelsOnly = false)
{
    std::vector<std::string> words;
    for (const auto& warning : report.Warnings)
        if (!levelsOnly || warning.File.extension() == ".json")
            words.push_back(warning.File.filename().string() + ":" + warning.Word);
    return words;
}

TEST(Variety, WarnsOnAWordPastItsPoolsShareAndNamesTheMostFrequent)
{
    const TempFolder folder;
    std::vector<fs::path> files;
    // Twelve common levels allow a word in one of them; SKY is in two (once in lower case), SUN in one.
    for (int number = 21; number <= 32; ++number)
    {
        std::vector<std::string> words = {"W" + std::string(1, static_cast<char>('A' + number - 21))};
        if (number <= 22)
            words.push_back(number == 21 ? "SKY" : "sky");
        if (number == 23)
            words.push_back("SUN");
        files.push_back(folder.Write("levels/" + std::to_string(number) + ".json", Level(number, words)));
    }
    const auto report = Variety::Check(files, {}, {});
    EXPECT_EQ(WarnedWords(report), std::vector<std::string>{"common levels:SKY"});
    ASSERT_EQ(report.Frequencies.size(), 1u);
    EXPECT_EQ(report.Frequencies[0].rfind("common levels [en] most frequent: SKY 2/12 ", 0), 0u)
        << report.Frequencies[0];
}

TEST(Variety, WarnsOnAWordOnTwoDaysInARowOfTheCalendar)
{
    const TempFolder folder;
    const auto a = folder.Write("daily/a.json", Level(1, {"ARCH", "SKY"}));
    const auto b = folder.Write("daily/b.json", Level(2, {"DOME", "SKY"}));
    const auto c = folder.Write("daily/c.json", Level(3, {"GATE", "LAKE"}));
    const auto d = folder.Write("daily/d.json", Level(4, {"TOWER", "LAKE"}));
    const auto e = folder.Write("daily/e.json", Level(5, {"WALL", "ARCH"}));
    const std::vector<fs::path> pool = {a, b, c, d, e};
    // a b, then c on 28 February, e on 29 February and d on 1 March; the year ends on e and begins on a.
    const std::vector<std::string> keys = {"0101", "0102", "0228", "0229", "0301", "1231"};
    const std::vector<fs::path> calendar = {a, b, c, e, d, e};
    const auto report = Variety::Check(pool, keys, calendar);
    EXPECT_EQ(WarnedWords(report, true),
              (std::vector<std::string>{"b.json:SKY", "d.json:LAKE", "a.json:ARCH"}));
}

TEST(Variety, WarnsOnAWordInsideAnotherAndOnLongWordsEarlyInTheRamp)
{
    const TempFolder folder;
    const std::vector<fs::path> files = {
        folder.Write("levels/7.json", Level(7, {"NASHORN", "HORN", "SCHNURRHAARE", "ROTER PANDA"})),
        folder.Write("levels/21.json", Level(21, {"SCHNURRHAARE", "HAUT"})),
        folder.Write("daily/x.json", Level(1, {"SCHNURRHAARE", "HAUT"}))};
    const auto report = Variety::Check(files, {}, {});
    // ROTER PANDA is ten letters to type; the daily pool has no ramp.
    EXPECT_EQ(WarnedWords(report, true), (std::vector<std::string>{"7.json:HORN", "7.json:SCHNURRHAARE"}));
}

} // namespace
} // namespace Tools::Tests
