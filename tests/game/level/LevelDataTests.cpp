// LevelDataTests.cpp
// Reading level contents: once and lazily, what a failed parse keeps, downloaded files.
#include "game/level/LevelData.h"

#include "game/level/Level.h"

#include "engine/core/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{

using Engine::LogLevel;
using VantorelLab::LevelData;

// Checks how LevelData turns JSON, passed as text or found through a file path, into a level
// number and word lists keyed by language code. A test creates the LevelData, reads it through
// LevelNumber() and LocalizedLevelDataItems(), and then looks at what was logged. Parsing happens
// on the first read, so a LogCapture has to exist before that read, and the order of file writes
// and reads is itself what the download tests examine.
void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::u16string> Words(LevelData& levelData, const std::string& code)
{
    // The code must be present in the parsed languages, since at() does not add a missing one; the
    // table test below guards its call for that reason.
    std::vector<std::u16string> words;
    for (const auto& item : levelData.LocalizedLevelDataItems().at(code))
        words.push_back(item.Word);
    return words;
}

std::vector<std::string> Codes(LevelData& levelData)
{
    // Codes come out in the container's own order, not in file order: a file listing "es" before
    // "en" gives {"en", "es"}.
    std::vector<std::string> codes;
    for (const auto& [code, items] : levelData.LocalizedLevelDataItems())
        codes.push_back(code);
    return codes;
}

int ParseErrors(const Engine::LogCapture& log)
{
    // Both the level and the message prefix must match, so an unrelated error does not raise the
    // count.
    int count = 0;
    for (const auto& entry : log.Entries())
        count +=
            entry.Level == LogLevel::Error && entry.Message.starts_with("Could not parse level contents: ");
    return count;
}

TEST(LevelData, ReadsNumberLanguagesWordsAndLettersInFileOrder)
{
    const Engine::LogCapture log;
    // The unknown key "extra" must be accepted silently, and "es" stands first to show that
    // language order in the file does not matter, while word order within a language does.
    auto levelData = LevelData::FromResources(R"({"number": 12, "extra": true, "languages": [
        {"code": "es", "words": [{"value": "SOL", "letters": "SOLX"}]},
        {"code": "en", "words": [{"value": "ICE-CREAM", "letters": "ICECREAMZ"}, {"value": "ÄRGER", "letters": "ÄRGERß"}]}]})");
    EXPECT_FALSE(levelData->Downloaded);
    EXPECT_FALSE(levelData->IsDailyChallenge);
    EXPECT_EQ(levelData->LevelNumber(), 12);
    EXPECT_EQ(Codes(*levelData), (std::vector<std::string>{"en", "es"}));
    EXPECT_EQ(Words(*levelData, "en"), (std::vector<std::u16string>{u"ICE-CREAM", u"ÄRGER"}));
    // Ä and ß take two bytes each in UTF-8, so an unconverted string would have size 8 instead of
    // 6.
    const auto& arger = levelData->LocalizedLevelDataItems().at("en")[1];
    EXPECT_EQ(arger.Letters, u"ÄRGERß");
    EXPECT_EQ(arger.Letters.size(), 6u); // UTF-16 units, not UTF-8 bytes
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(LevelData, AFailedParseKeepsWhatWasReadBeforeAndLogsOnce)
{
    // Reading stops at the first bad entry and keeps what came before it. With the duplicate "en",
    // SUN stays, MOON is dropped and "es" is never reached; with SKY lacking letters, AIR after it
    // is lost too. Of the numbers, 4294967303 is 2^32 + 7 and would wrap to 7, and -2147483649
    // would wrap to 2147483647; both must give 0 and one error instead.
    const struct
    {
        const char* name;
        std::string contents;
        int32_t number;
        std::vector<std::string> codes;
        std::vector<std::u16string> enWords;
        int errors;
    } cases[] = {
        {"duplicate code",
         R"({"number": 3, "languages": [
            {"code": "en", "words": [{"value": "SUN", "letters": "SUNA"}]},
            {"code": "en", "words": [{"value": "MOON", "letters": "MOONA"}]},
            {"code": "es", "words": [{"value": "SOL", "letters": "SOLA"}]}]})",
         3,
         {"en"},
         {u"SUN"},
         1},
        {"word without letters",
         R"({"number": 4, "languages": [
            {"code": "en", "words": [{"value": "SUN", "letters": "SUNA"}, {"value": "SKY"}, {"value": "AIR", "letters": "AIRB"}]}]})",
         4,
         {"en"},
         {u"SUN"},
         1},
        {"no languages", R"({"number": 5})", 5, {}, {}, 0},
        {"no number", R"({"languages": [{"code": "en", "words": []}]})", 0, {"en"}, {}, 0},
        {"number as text", R"({"number": "5", "languages": []})", 0, {}, {}, 1},
        // Numbers outside int32, fractions and other kinds would wrap, truncate or be undefined.
        {"number beyond int32", R"({"number": 4294967303, "languages": []})", 0, {}, {}, 1},
        {"number below int32", R"({"number": -2147483649, "languages": []})", 0, {}, {}, 1},
        {"number out of every integer", R"({"number": 1e40, "languages": []})", 0, {}, {}, 1},
        {"fraction", R"({"number": 5.5, "languages": []})", 0, {}, {}, 1},
        {"number as boolean", R"({"number": true, "languages": []})", 0, {}, {}, 1},
        {"largest int32", R"({"number": 2147483647})", 2147483647, {}, {}, 0},
        {"not JSON", "number: 5", 0, {}, {}, 1},
        {"code EN is not en",
         R"({"number": 6, "languages": [{"code": "EN", "words": []}]})",
         6,
         {"EN"},
         {},
         0},
    };
    for (const auto& c : cases)
    {
        // A fresh capture per row keeps the errors of earlier rows out of this row's count.
        const Engine::LogCapture log;
        auto levelData = LevelData::FromResources(c.contents);
        EXPECT_EQ(levelData->LevelNumber(), c.number) << c.name;
        EXPECT_EQ(Codes(*levelData), c.codes) << c.name;
        // Rows without an "en" entry would fail inside Words(), so an empty enWords means that the
        // words are not checked.
        if (!c.enWords.empty())
        {
            EXPECT_EQ(Words(*levelData, "en"), c.enWords) << c.name;
        }
        // Counted after several reads, so a parse that was retried on a later read would show up
        // as more than one error.
        EXPECT_EQ(ParseErrors(log), c.errors) << c.name;
    }
}

TEST(LevelData, NeitherTextNorPathIsReportedWithLevelZero)
{
    const Engine::LogCapture log;
    // Empty text counts as no text at all, and this factory gives no path either, so the first
    // read reports the missing source and still answers with 0 and an empty map.
    auto levelData = LevelData::FromResources("");
    EXPECT_EQ(levelData->LevelNumber(), 0);
    EXPECT_TRUE(levelData->LocalizedLevelDataItems().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not parse level contents: Neither levelContents nor "
                                              "levelContentsPath were specified for level 0"));
}

TEST(LevelData, ADownloadedFileIsReadOnFirstUseOnlyAndNeverAgain)
{
    const EngineTests::TempFolder folder;
    const std::string path = folder / "12.json";
    // Neither file exists yet, so the path is merely remembered here.
    auto levelData = LevelData::FromDownloads(path, folder / "12.jpg", true);
    EXPECT_TRUE(levelData->Downloaded);
    EXPECT_TRUE(levelData->IsDailyChallenge);
    EXPECT_EQ(levelData->LocalPhotoPath, folder / "12.jpg");

    // Written after creation: creating the level did not read it.
    WriteFile(
        path,
        "\xEF\xBB\xBF"
        R"({"number": 12, "languages": [{"code": "en", "words": [{"value": "SUN", "letters": "SUN"}]}]})");
    // This first read parses the file, and the byte order mark in front of the JSON must not make
    // it fail.
    EXPECT_EQ(levelData->LevelNumber(), 12);
    WriteFile(path, R"({"number": 99, "languages": []})");
    EXPECT_EQ(levelData->LevelNumber(), 12);
    // The words are first asked for after the file was replaced by one without languages, so
    // number and words must have come from the same single read.
    EXPECT_EQ(Words(*levelData, "en"), std::vector<std::u16string>{u"SUN"});
}

// A file copied to the wrong name on the server must not make level 41 the tutorial, nor save under 1.
TEST(LevelData, ADownloadedCommonLevelPlaysUnderItsRegisteredNumberAndLogsAnotherNumberOnce)
{
    const EngineTests::TempFolder folder;
    const std::string path = folder / "41.json";
    WriteFile(
        path,
        R"({"number": 1, "languages": [{"code": "en", "words": [{"value": "SUN", "letters": "SUNX"}]}]})");
    const Engine::LogCapture log;
    // The last argument is the registered number, 41, which must win over the 1 in the file.
    const VantorelLab::Level level(LevelData::FromDownloads(path, folder / "41.jpg", false, 41));
    EXPECT_EQ(level.Number(), 41);
    EXPECT_FALSE(level.IsTutorial());
    // Read a second time so that a warning repeated per read would make the count below exceed 1.
    EXPECT_EQ(level.Number(), 41);
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 1);
    // Daily levels keep their files' numbers.
    EXPECT_EQ(LevelData::FromDownloads(path, folder / "41.jpg", true)->LevelNumber(), 1);
}

TEST(LevelData, AMissingFileFailsOnceAndIsNotRetried)
{
    const EngineTests::TempFolder folder;
    const std::string path = folder / "13.json";
    auto levelData = LevelData::FromDownloads(path, folder / "13.jpg", false);
    // The capture starts after creation yet still sees the error, because the file is first looked
    // for by LevelNumber().
    const Engine::LogCapture log;
    EXPECT_EQ(levelData->LevelNumber(), 0);
    // The file is now valid, but the failed attempt counts as the one read, so the number stays 0.
    WriteFile(path, R"({"number": 13})");
    EXPECT_EQ(levelData->LevelNumber(), 0);
    EXPECT_TRUE(levelData->LocalizedLevelDataItems().empty());
    EXPECT_EQ(ParseErrors(log), 1);
}

} // namespace
