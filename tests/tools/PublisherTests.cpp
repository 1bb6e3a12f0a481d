// PublisherTests.cpp
// The publisher building a content tree from a small source folder, and refusing broken sources.
#include "tools/publish/Publisher.h"

#include "tests/support/HostileLevels.h"
#include "tests/tools/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace Tools::Tests
{
namespace
{

// Publishes a small source tree into a temporary target and reads the result back from disk. The
// fixture lays out sources, packed levels and target side by side in one folder; a test changes
// some of them, calls Publish and looks at both the returned problems and the files. Two rules run
// through the tests: a refused publish leaves the target as it was, and the publisher's judgement
// of a level agrees with that of the level checker, which some tests call directly.
const std::filesystem::path Fixtures = WORDFRAME_TOOLS_FIXTURES;

std::string ReadAll(const std::filesystem::path& file)
{
    // Binary mode keeps line ends untouched, so comparisons are byte for byte. A file that cannot
    // be opened gives an empty string, not an error.
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

std::string Level(int number, const std::string& word)
{
    // The letters are the word followed by XYZ, as in SUNXYZ, which gives three decoys. The word
    // must be plain letters: a space or hyphen would be copied into the letters, which the checker
    // refuses.
    return R"({"number": )" + std::to_string(number) +
           R"(, "languages": [{"code": "en", "words": [{"value": ")" + word + R"(", "letters": ")" + word +
           R"(XYZ"}]}]})";
}

// Sources of remote levels 41 and 42 and a daily pool of three, each with its photo.
class PublisherTest : public testing::Test
{
protected:
    // Runs before each test on a new fixture object, so a test may damage its sources without
    // affecting the next.
    void SetUp() override
    {
        AddSource("levels", "41", Level(41, "SUN"));
        AddSource("levels", "42", Level(42, "MOON"));
        AddSource("daily", "beach", Level(1, "SAND"));
        AddSource("daily", "canyon", Level(2, "ROCK"));
        AddSource("daily", "dahlia", Level(3, "PETAL"));
        // Packed levels 1 to 40 make 41 the first level to download, which is where the sources
        // begin. Their contents can be an empty object and publishing still succeeds.
        for (int level = 1; level <= 40; ++level)
            _folder.Write("packed/" + std::to_string(level) + ".json", "{}");
    }

    void AddSource(const std::string& kind, const std::string& name, const std::string& contents,
                   const std::string& photoExtension = ".jpg", const std::string& photo = "photo.jpg")
    {
        _folder.Write("src/" + kind + "/" + name + ".json", contents);
        std::filesystem::create_directories(Sources() / kind / "photos");
        // The photo takes the level's name and the extension asked for, whatever the fixture's
        // own. Overwriting allows a source to be added again under the same name.
        std::filesystem::copy_file(Fixtures / photo, Sources() / kind / "photos" / (name + photoExtension),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    std::filesystem::path Sources() const { return _folder.Path() / "src"; }
    std::filesystem::path Target() const { return _folder.Path() / "out"; }
    // One folder below the target, so that a test can tell from its absence that nothing was
    // published.
    std::filesystem::path Tree() const { return Target() / "tarnisk"; }
    PublishResult Publish() const
    {
        return Publisher::Publish(Sources(), Target(), _folder.Path() / "packed");
    }

    TempFolder _folder;
};

TEST(PublisherKeys, EveryDayOfALeapYearInCalendarOrder)
{
    const auto keys = Publisher::DailyKeys();
    ASSERT_EQ(keys.size(), 366u);
    EXPECT_EQ(keys.front(), "0101");
    // January fills indices 0 to 30, so index 31 is 1 February. Adding 28 days gives 59 for 29
    // February, and 1 March follows at 60.
    EXPECT_EQ(keys[31], "0201");
    EXPECT_EQ(keys[59], "0229");
    EXPECT_EQ(keys[60], "0301");
    EXPECT_EQ(keys.back(), "1231");
    // A set drops duplicates, so its size equals the key count only if no day occurs twice.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 366u);
}

TEST_F(PublisherTest, BuildsTheServerTreeWithTheMasterFileAndEveryDay)
{
    const auto result = Publish();
    ASSERT_TRUE(result.Problems.empty()) << result.Problems[0].ToString();
    EXPECT_EQ(result.FirstLevel, 41);
    EXPECT_EQ(result.MaxLevel, 42);
    EXPECT_EQ(result.DailyLevelCount, 3u);
    EXPECT_EQ(ReadAll(Tree() / "levels" / "max_level"), "42\n");
    for (const char* level : {"41", "42"})
    {
        const auto source = Sources() / "levels" / level;
        // The level must arrive unchanged, not parsed and written anew: the two files are compared
        // as raw bytes.
        EXPECT_EQ(ReadAll(Tree() / "levels" / "data" / (std::string(level) + ".json")),
                  ReadAll(source.string() + ".json"));
        EXPECT_EQ(ReadAll(Tree() / "levels" / "img" / (std::string(level) + ".jpg")),
                  ReadAll(Fixtures / "photo.jpg"));
    }
    // In order of file name, which is the order in which the publisher deals the pool out over the
    // days.
    const std::string pool[] = {ReadAll(Sources() / "daily" / "beach.json"),
                                ReadAll(Sources() / "daily" / "canyon.json"),
                                ReadAll(Sources() / "daily" / "dahlia.json")};
    const auto keys = Publisher::DailyKeys();
    // Day 0 gets beach, day 1 canyon, day 2 dahlia, day 3 beach again. As 366 is a multiple of
    // three, 31 December (index 365) gets dahlia, and the new year starts on beach without a
    // repeat.
    for (size_t day = 0; day < keys.size(); ++day)
    {
        // Every day has files of its own, and the pool goes round so that no two days in a row match.
        EXPECT_EQ(ReadAll(Tree() / "dailychallenge" / "data" / (keys[day] + ".json")), pool[day % 3])
            << keys[day];
        EXPECT_TRUE(
            std::filesystem::is_regular_file(Tree() / "dailychallenge" / "img" / (keys[day] + ".jpg")));
    }
    size_t fileCount = 0;
    // Walks the whole target and not just the tree, so a leftover file beside it would be counted
    // too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Target()))
        fileCount += entry.is_regular_file() ? 1 : 0;
    // The max_level file, data and photo for two levels, and data and photo for 366 days: 1 + 4 +
    // 732 = 737.
    EXPECT_EQ(fileCount, 1u + 2 * 2 + 366 * 2);
}

TEST_F(PublisherTest, PublishingTwiceGivesTheSameTreeAndDropsWhatTheSourcesNoLongerHave)
{
    ASSERT_TRUE(Publish().Problems.empty());
    const std::string first = ReadAll(Tree() / "dailychallenge" / "data" / "0704.json");
    // Only the level file goes; its photo stays in the sources and must neither cause a problem
    // nor keep level 42 alive.
    std::filesystem::remove(Sources() / "levels" / "42.json");
    ASSERT_TRUE(Publish().Problems.empty());
    EXPECT_EQ(ReadAll(Tree() / "dailychallenge" / "data" / "0704.json"), first);
    // The highest level is worked out again from the sources, so it can fall as well as rise.
    EXPECT_EQ(ReadAll(Tree() / "levels" / "max_level"), "41\n");
    EXPECT_FALSE(std::filesystem::exists(Tree() / "levels" / "data" / "42.json"));
}

TEST_F(PublisherTest, RefusesBrokenSourcesAndLeavesThePublishedTreeAsItWas)
{
    // A good publish comes first, so that there is a tree for the refused ones to leave alone.
    ASSERT_TRUE(Publish().Problems.empty());
    // Each row adds one bad source to the valid ones. Level 44 is faultless by itself and fails
    // because 43 is absent; the row with .png has a good level whose photo has the wrong
    // extension.
    const struct
    {
        std::string kind;
        std::string name;
        std::string contents;
        std::string photoExtension;
        std::string text;
        std::string photo = "photo.jpg";
    } cases[] = {
        {"levels", "43",
         R"({"number": 43, "languages": [{"code": "en", "words": [{"value": "SUN", "letters": "SUXY"}]}]})",
         ".jpg", "lack \"N\""},
        {"daily", "espresso", R"({"number": 4, "languages": []})", ".jpg", "no words in \"en\""},
        {"levels", "44", Level(44, "STAR"), ".jpg", "level 43 is missing"},
        {"levels", "43", Level(43, "STAR"), ".png", "the photo must be"},
        {"levels", "comet", Level(43, "STAR"), ".jpg", "named by its number"},
        {"levels", "43", Level(43, "STAR"), ".jpg", "claims 20000x20000 px", "claims-20000.jpg"},
    };
    for (const auto& c : cases)
    {
        AddSource(c.kind, c.name, c.contents, c.photoExtension, c.photo);
        const auto result = Publish();
        ASSERT_EQ(result.Problems.size(), 1u) << c.name;
        EXPECT_NE(result.Problems[0].ToString().find(c.text), std::string::npos)
            << result.Problems[0].ToString();
        // Still the result of the first publish: a refused one must change neither the highest
        // level nor add the data of level 43.
        EXPECT_EQ(ReadAll(Tree() / "levels" / "max_level"), "42\n") << c.name;
        EXPECT_FALSE(std::filesystem::exists(Tree() / "levels" / "data" / "43.json"));
        // Level and photo are both taken away again, the photo under its row's extension.
        // Otherwise the fault would carry over and the next row would report more than one
        // problem.
        std::filesystem::remove(Sources() / c.kind / (c.name + ".json"));
        std::filesystem::remove(Sources() / c.kind / "photos" / (c.name + c.photoExtension));
    }
}

// The checker and the publisher refuse each level no player could finish with the reason the game's
// download check gives (tests/game/content runs the same table through it), and nothing is published.
TEST_F(PublisherTest, RefusesEveryUnplayableLevelWithTheReasonOfThePlayabilityRule)
{
    const std::string photo = ReadAll(Fixtures / "photo.jpg");
    for (const auto& c : HostileLevels::Cases())
    {
        SCOPED_TRACE(c.Fault);
        // Replaces the valid level 41 of the fixture, so a case always has the right name and
        // number's place in the sequence, and 42 remains valid. The one problem expected is thus
        // the case's own.
        const auto levelFile = _folder.Write("src/levels/41.json", c.Contents);
        _folder.Write("src/levels/photos/41.jpg", c.CutPhoto ? HostileLevels::Cut(photo) : photo);
        const auto checked = LevelCheck::CheckFile(levelFile);
        ASSERT_EQ(checked.size(), 1u) << checked.at(0).ToString();
        // Marks the faults that make a level impossible to finish, apart from those that merely
        // break a rule of the sources.
        EXPECT_TRUE(checked[0].Unplayable);
        EXPECT_NE(checked[0].ToString().find(c.Reason), std::string::npos) << checked[0].ToString();
        const auto result = Publish();
        ASSERT_EQ(result.Problems.size(), 1u);
        // The whole line is compared, file name included, so a maker reads the same message from
        // either tool.
        EXPECT_EQ(result.Problems[0].ToString(), checked[0].ToString());
        // No publish succeeds in this test, so the tree must never have come into being, not even
        // in part.
        EXPECT_FALSE(std::filesystem::exists(Tree()));
    }
}

// A maker who serves the tree with a plain web server checks it as served: data beside img, the
// daily files named by their days rather than by level numbers.
TEST_F(PublisherTest, TheCheckerPassesThePublishedTreeAsServed)
{
    ASSERT_TRUE(Publish().Problems.empty());
    const auto files = LevelCheck::FindLevelFiles({Tree()});
    // Two remote levels and 366 days, 368 in all: the search must know the published data folders
    // as well as the source ones.
    EXPECT_EQ(files.size(), 2 + Publisher::DailyKeys().size());
    for (const char* file :
         {"levels/data/41.json", "dailychallenge/data/0101.json", "dailychallenge/data/1231.json"})
    {
        // The photo is found in the img folder next to data. A file such as 0101.json passes
        // although its level number is 1, since daily files are not held to their numbers.
        const auto problems = LevelCheck::CheckFile(Tree() / file);
        EXPECT_TRUE(problems.empty()) << problems.at(0).ToString();
    }
    // Removing one photo shows that the check above really looked into img and did not just skip
    // photos in a served tree.
    std::filesystem::remove(Tree() / "levels" / "img" / "42.jpg");
    const auto problems = LevelCheck::CheckFile(Tree() / "levels" / "data" / "42.json");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].Text.find("no photo 42.jpg"), std::string::npos) << problems[0].Text;
}

TEST_F(PublisherTest, PublishesALevelTheCheckerOnlyWarnsAbout)
{
    // One English word against two Spanish ones: the differing count is a warning, while every
    // word is sound.
    AddSource("levels", "43",
              R"({"number": 43, "languages": [{"code": "en", "words": [{"value": "SUN", "letters": "SUNXY"}]},
        {"code": "es", "words": [{"value": "SOL", "letters": "SOLXY"}, {"value": "MAR", "letters": "MARXY"}]}]})");
    // Makes sure the premise holds before publishing; at(0) throws if the checker found nothing at
    // all.
    ASSERT_TRUE(LevelCheck::CheckFile(Sources() / "levels" / "43.json").at(0).Warning);
    const auto result = Publish();
    // Warnings are left out of the publisher's problems, so an empty list here means that nothing
    // stood in the way.
    ASSERT_TRUE(result.Problems.empty()) << result.Problems[0].ToString();
    EXPECT_EQ(ReadAll(Tree() / "levels" / "max_level"), "43\n");
}

TEST_F(PublisherTest, RefusesLevelsThatDoNotContinueRightAfterThePackedOnes)
{
    // One more packed level moves the first download to 42, while the sources still begin at 41.
    // The levels themselves are sound, so the overlap is the single problem.
    _folder.Write("packed/41.json", "{}");
    const auto result = Publish();
    ASSERT_EQ(result.Problems.size(), 1u);
    EXPECT_EQ(result.Problems[0].Text, "the first level is 41, but the game packs 41 and downloads from 42");
    EXPECT_FALSE(std::filesystem::exists(Tree()));
}

} // namespace
} // namespace Tools::Tests
