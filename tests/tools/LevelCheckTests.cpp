// LevelCheckTests.cpp
// The level checker on small fixtures, one fault each, and on levels that must pass.
#include "tools/levelcheck/LevelCheck.h"

#include "tests/tools/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tools::Tests
{
namespace
{

// Writes small level files into temporary folders, runs the level checker on them and compares the
// problems it returns with the expected ones. Level wraps words in JSON, WriteLevel puts that on
// disk with a photo from the fixtures, and the returned path goes to CheckFile, which looks for
// the photo itself. Most tests walk a table of rows, and a row gets a folder of its own so that
// files of the same name cannot meet. The last two tests cover the printed form of a problem and
// the search for level files.
const std::filesystem::path Fixtures = WORDFRAME_TOOLS_FIXTURES;

// Levels of one English word, SUN with three decoys, unless a case says otherwise.
std::string Level(int number, const std::string& words)
{
    // The words are spliced in as raw JSON, so a caller can pass several word objects joined by
    // commas, or a deliberately odd value. Nothing is escaped here.
    return R"({"number": )" + std::to_string(number) + R"(, "languages": [{"code": "en", "words": [)" +
           words + "]}]}";
}

// Writes `<levels>/<name>.json` and, unless `photo` is empty, its photo from the fixtures.
std::filesystem::path WriteLevel(const TempFolder& folder, const std::string& name,
                                 const std::string& contents, const std::string& photo = "photo.jpg",
                                 const std::string& levels = "Levels")
{
    // With an empty photo name not even the Photos folder is made, which is how a row asks for a
    // level without a photo.
    if (!photo.empty())
    {
        std::filesystem::create_directories(folder.Path() / levels / "Photos");
        // The copy takes the level's name, so broken.jpg becomes 3.jpg beside level 3. Without an
        // overwrite option copy_file throws when the target exists, so a folder can take a given
        // level's photo once.
        std::filesystem::copy_file(Fixtures / photo, folder.Path() / levels / "Photos" / (name + ".jpg"));
    }
    // Write creates the levels folder by itself, so this also works when no photo was copied. The
    // path returned is the one a problem's File is compared with.
    return folder.Write(levels + "/" + name + ".json", contents);
}

TEST(LevelCheck, FindsEachFaultOnceNamingTheLanguageAndTheWord)
{
    // Three letters of the word and three decoys: a faultless word, so that a row using it fails
    // for its file name, number, languages or photo and not for its letters.
    const std::string sun = R"({"value": "SUN", "letters": "SUNTRA"})";
    // A row must break one rule and keep the others, since the loop demands exactly one problem.
    // GRASS with the letters GRASXYZ, for example, has decoys and a legal key count but one S
    // where the word needs two.
    const struct
    {
        // The file name without its extension. The rows use 3 unless the name is itself the fault
        // or the tutorial level, 1, is wanted.
        std::string name;
        // The whole JSON text. The number 4294967299 is 2^32 + 3: cut to 32 bits it would become 3
        // and match the file name, so it has to be refused before any narrowing. 3.0 is refused
        // although its value is whole.
        std::string contents;
        // Empty when the fault belongs to the file as a whole, such as a bad number, a repeated
        // language or a photo.
        std::string language;
        std::string word;
        // A part of the message that is enough to tell this fault from the others; the rest of the
        // wording may change freely.
        std::string text;
        // Defaults let a row stop after its text. Rows that need another photo or folder append
        // them.
        std::string photo = "photo.jpg";
        // The folder matters to the naming rule: a file called sun is refused in "levels" in lower
        // case too, while the passing test below has a file called beach accepted in "daily".
        std::string levels = "Levels";
    } cases[] = {
        {"3", R"({"number": 3, "languages": [)", "", "", "Could not parse level contents"},
        {"3", R"({"number": 4294967299, "languages": [{"code": "en", "words": [)" + sun + "]}]}", "", "",
         "is not an integer from"},
        {"3", R"({"number": 3.0, "languages": [{"code": "en", "words": [)" + sun + "]}]}", "", "",
         "is not an integer from"},
        // The game numbers levels by their names, so a name that is no plain number is refused.
        {"x3", Level(3, sun), "", "", "must be named by its number"},
        {"03", Level(3, sun), "", "", "must be named by its number"},
        {"0", Level(3, sun), "", "", "must be named by its number"},
        {"sun", Level(41, sun), "", "", "must be named by its number", "photo.jpg", "levels"},
        {"3",
         R"({"number": 3, "languages": [{"code": "en", "words": [)" + sun +
             R"(]}, {"code": "es", "words": [{"value": 5, "letters": "SOL"}]}]})",
         "", "", "Could not parse level contents"},
        {"3", R"({"languages": [{"code": "en", "words": [)" + sun + "]}]}", "", "",
         "the level number is missing"},
        {"3", Level(4, sun), "", "", "number 4 does not match the file name"},
        {"3",
         R"({"number": 3, "languages": [{"code": "es", "words": [{"value": "SOL", "letters": "SOLAB"}]}]})",
         "", "", "no words in \"en\""},
        {"3", R"({"number": 3, "languages": [{"code": "EN", "words": [)" + sun + "]}]}", "", "",
         "no words in \"en\""},
        {"3",
         R"({"number": 3, "languages": [{"code": "en", "words": [)" + sun +
             R"(]}, {"code": "en", "words": []}]})",
         "", "", "appears twice"},
        {"3", Level(3, R"({"value": "SUN", "letters": "SUXTRA"})"), "en", "SUN", "lack \"N\""},
        {"3", Level(3, R"({"value": "GRASS", "letters": "GRASXYZ"})"), "en", "GRASS", "lack \"S\""},
        {"3", Level(3, R"({"value": "SUN", "letters": "NUS"})"), "en", "SUN", "no decoy"},
        {"3", Level(3, R"({"value": "ICE-CREAM", "letters": "ICECREAM"})"), "en", "ICE-CREAM", "no decoy"},
        {"3", Level(3, R"({"value": "SUN", "letters": "SUNABCDEFGHIJKL"})"), "en", "SUN", "15 keys"},
        {"3", Level(3, R"({"value": "ABCDEFGHIJKLM", "letters": "MLKJIHGFEDCBAX"})"), "en", "ABCDEFGHIJKLM",
         "13 characters"},
        {"1", Level(1, R"({"value": "COW", "letters": "COWNA"}, {"value": "SUN", "letters": "USNTA"})"), "en",
         "SUN", "tutorial level"},
        {"1", Level(1, R"({"value": "ICE-CREAM", "letters": "ICECRAEMXY"})"), "en", "ICE-CREAM",
         "tutorial level"},
        {"3", Level(3, R"({"value": "", "letters": "SUNTRA"})"), "en", "", "the word is empty"},
        {"3", Level(3, R"({"value": " - ", "letters": "SUNTRA"})"), "en", " - ", "only spaces and hyphens"},
        {"3", Level(3, R"({"value": "SUN", "letters": "SUN TRA"})"), "en", "SUN", "a space or a hyphen"},
        {"3", Level(3, R"({"value": "SUN", "letters": "SUN-TRA"})"), "en", "SUN", "a space or a hyphen"},
        {"3", Level(3, R"({"value": "SUN\uD83D\uDE00", "letters": "SUN\uD83D\uDE00TRA"})"), "en",
         "SUN\xF0\x9F\x98\x80", "beyond the Basic Multilingual Plane"},
        {"3", Level(3, R"({"value": "SUN", "letters": "SUNTR\uD83D\uDE00"})"), "en", "SUN",
         "beyond the Basic Multilingual Plane"},
        {"3", Level(3, sun), "", "", "no photo 3.jpg", ""},
        {"3", Level(3, sun), "", "", "the photo is not a whole JPEG or PNG picture", "broken.jpg"},
        {"3", Level(3, sun), "", "", "is 1025x8 px, more than 1024 px on its long side", "too-large.jpg"},
        {"3", Level(3, sun), "", "", "claims 20000x20000 px, beyond the 4096 px", "claims-20000.jpg"},
        {"3", Level(3, sun), "", "", "is 1023x8 px, less than 1024 px on its long side",
         "too-small-wide.jpg"},
        {"3", Level(3, sun), "", "", "is 8x1023 px, less than 1024 px on its long side",
         "too-small-tall.jpg"},
    };
    for (const auto& c : cases)
    {
        // A new folder for each row, because most rows write the same 3.json and 3.jpg.
        TempFolder folder;
        const auto file = WriteLevel(folder, c.name, c.contents, c.photo, c.levels);
        const auto problems = LevelCheck::CheckFile(file);
        // An assertion and not an expectation: the lines below read problems[0], which must exist.
        // Two problems fail as well, so a fault that sets off a second message is noticed.
        ASSERT_EQ(problems.size(), 1u) << c.name << ": " << c.contents;
        EXPECT_FALSE(problems[0].Warning) << problems[0].ToString();
        // A photo's own faults name the photo.
        const bool photoFault = !c.photo.empty() && c.photo != "photo.jpg";
        // A missing photo is reported against the level file, as there is no photo to name. The
        // conditional also keeps FindPhoto's result from being dereferenced in that row.
        EXPECT_EQ(problems[0].File, photoFault ? *LevelCheck::FindPhoto(file) : file);
        EXPECT_EQ(problems[0].Language, c.language) << c.contents;
        EXPECT_EQ(problems[0].Word, c.word) << c.contents;
        EXPECT_NE(problems[0].Text.find(c.text), std::string::npos) << problems[0].Text;
    }
}

TEST(LevelCheck, PassesWellFormedLevels)
{
    // These rows sit just inside the rules that the faults above break. Outside level 1 the
    // letters may come in any order, and case is ignored: sirapXY serves Paris. Spaces and hyphens
    // need no key, so ICE-CREAM takes eight letters and MAERCECIZ adds the one decoy Z.
    const struct
    {
        std::string name;
        std::string contents;
        std::string photo = "photo.jpg";
        std::string levels = "Levels";
    } cases[] = {
        // The tutorial level: each word's letters begin with its own, hyphen and space skipped.
        {"1",
         Level(1, R"({"value": "COW", "letters": "COWNA"}, {"value": "ICE-CREAM", "letters": "ICECREAMXY"},
                          {"value": "HOT DOG", "letters": "hotdogQ"})")},
        {"3",
         Level(
             3,
             R"({"value": "ICE-CREAM", "letters": "MAERCECIZ"}, {"value": "NEW YORK", "letters": "KROYWENQ"})")},
        {"3",
         Level(3, R"({"value": "Paris", "letters": "sirapXY"}, {"value": "MARRÓN", "letters": "NÓRRAMB"})")},
        // The limits themselves: twelve squares, fourteen keys and 1024 px.
        {"3", Level(3, R"({"value": "ABCDEFGHIJKL", "letters": "LKJIHGFEDCBAXY"})"), "tall-limit.jpg"},
        // The daily pool names its files by subject; its numbers need not match them.
        {"beach",
         R"({"number": 7, "languages": [{"code": "es", "words": [{"value": "PLAYA", "letters": "YALPAX"}]},
                     {"code": "en", "words": [{"value": "BEACH", "letters": "HCAEBZ"}]}], "author": "ignored"})",
         "photo.jpg", "daily"},
    };
    for (const auto& c : cases)
    {
        TempFolder folder;
        const auto problems =
            LevelCheck::CheckFile(WriteLevel(folder, c.name, c.contents, c.photo, c.levels));
        // An empty list rules out warnings too, so rows with several languages need equal word
        // counts: beach has one word in each. The message reads problems[0] only when there is
        // one.
        EXPECT_TRUE(problems.empty()) << c.contents << "\n"
                                      << (problems.empty() ? "" : problems[0].ToString());
    }
}

TEST(LevelCheck, WithoutPhotosOnlyTheLevelFileIsChecked)
{
    const std::string sun = R"({"value": "SUN", "letters": "SUNTRA"})";
    // Three states of the photo: absent, unreadable and too large.
    for (const char* photo : {"", "broken.jpg", "too-large.jpg"})
    {
        TempFolder folder;
        const auto level = WriteLevel(folder, "3", Level(3, sun), photo);
        // The same file is checked twice. No problem without photos and one with them shows that
        // the photo is the sole fault and that the flag alone hides it.
        EXPECT_TRUE(LevelCheck::CheckFile(level, false).empty()) << photo;
        EXPECT_EQ(LevelCheck::CheckFile(level).size(), 1u) << photo;
    }
    TempFolder folder;
    // Skipping photos must not skip the words: NUS holds just the letters of SUN, so the missing
    // decoy is still found although no photo exists.
    const auto faulty = WriteLevel(folder, "3", Level(3, R"({"value": "SUN", "letters": "NUS"})"), "");
    const auto problems = LevelCheck::CheckFile(faulty, false);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].Text.find("no decoy"), std::string::npos);
}

TEST(LevelCheck, WarnsOfEachLanguageWhoseWordCountDiffersFromEnglish)
{
    // Two words against the one of sol, so that joining the two strings gives counts of one, two
    // or three.
    const std::string sun = R"({"value": "SUN", "letters": "SUNTRA"}, {"value": "SKY", "letters": "SKYAB"})";
    const std::string sol = R"({"value": "SOL", "letters": "SOLAB"})";
    const struct
    {
        std::string languages;
        // Flattened to two strings a warning, so a row with two warnings holds four. Spanish with
        // SOL twice counts two words, the same as English, and expects none.
        std::vector<std::string> warned; // language and text of each warning, in order
    } cases[] = {
        {R"({"code": "en", "words": [)" + sun + R"(]}, {"code": "es", "words": [)" + sol + "]}",
         {"es", "word count 1, but 2 in \"en\""}},
        {R"({"code": "de", "words": [)" + sun + "," + sol + R"(]}, {"code": "en", "words": [)" + sun +
             R"(]}, {"code": "es", "words": [)" + sol + "]}",
         {"de", "word count 3, but 2 in \"en\"", "es", "word count 1, but 2 in \"en\""}},
        {R"({"code": "en", "words": [)" + sun + R"(]}, {"code": "es", "words": [)" + sol + "," + sol + "]}",
         {}},
    };
    for (const auto& c : cases)
    {
        TempFolder folder;
        const auto problems = LevelCheck::CheckFile(
            WriteLevel(folder, "3", R"({"number": 3, "languages": [)" + c.languages + "]}"));
        // Collecting everything before comparing makes a missing, extra or misplaced warning fail.
        // The order is that of the languages in the file, even where English comes after the
        // language warned about.
        std::vector<std::string> warned;
        for (const auto& problem : problems)
        {
            EXPECT_TRUE(problem.Warning) << problem.ToString();
            warned.push_back(problem.Language);
            warned.push_back(problem.Text);
        }
        EXPECT_EQ(warned, c.warned) << c.languages;
    }
    // The last field marks a warning, which adds "warning: " after the language. The empty word
    // leaves no quotes behind.
    const LevelProblem warning{"content-src/daily/dahlia.json", "de", "", "word count 4, but 5 in \"en\"",
                               true};
    EXPECT_EQ(warning.ToString(),
              "content-src/daily/dahlia.json: [de] warning: word count 4, but 5 in \"en\"");
}

TEST(LevelCheck, AProblemLineNamesTheFileTheLanguageAndTheWord)
{
    const LevelProblem wordProblem{"content-src/levels/41.json", "es", "MARRÓN",
                                   "letters \"MRAB\" hold no decoy"};
    EXPECT_EQ(wordProblem.ToString(),
              "content-src/levels/41.json: [es] \"MARRÓN\": letters \"MRAB\" hold no decoy");
    // With neither language nor word, the text follows the file name directly, without empty
    // brackets or quotes.
    const LevelProblem levelProblem{"assets/Levels/2.json", "", "", "the level number is missing"};
    EXPECT_EQ(levelProblem.ToString(), "assets/Levels/2.json: the level number is missing");
}

TEST(LevelCheck, FindsLevelFilesInLevelFoldersOnly)
{
    TempFolder folder;
    // The files hold an empty object, or nothing, because the search goes by location and does not
    // need a valid level.
    const auto packed = folder.Write("assets/Levels/1.json", "{}");
    folder.Write("assets/Levels/Photos/1.jpg", "");
    folder.Write("assets/Settings/GameSettings.json", "{}");
    folder.Write("assets/Localization/en.json", "{}");
    const auto remote = folder.Write("content-src/levels/41.json", "{}");
    const auto daily = folder.Write("content-src/daily/beach.json", "{}");
    // Lies in no level folder, but is passed by its own path below and must therefore be returned.
    const auto given = folder.Write("elsewhere/draft.json", "{}");
    const auto found =
        LevelCheck::FindLevelFiles({folder.Path() / "assets", folder.Path() / "content-src", given});
    // The comparison includes the order: arguments as given, and within content-src the daily
    // folder before levels, although the daily file was written later.
    const std::vector<std::filesystem::path> expected = {packed, daily, remote, given};
    EXPECT_EQ(found, expected);
}

} // namespace
} // namespace Tools::Tests
