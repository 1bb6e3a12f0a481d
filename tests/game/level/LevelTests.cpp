// LevelTests.cpp
// Building a level's words in the current language, restoring saved progress, the photo.
#include "game/level/Level.h"

#include "engine/core/LogCapture.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Sprite.h"
#include "engine/platform/Texture.h"
#include "game/rules/GameController.h"
#include "game/storage/GameSave.h"
#include "tests/game/level/LevelTestContents.h"
#include "tests/game/support/TestGame.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using Engine::LogLevel;
using GameTests::EnglishLevel;
using GameTests::LevelContents;
using VantorelLab::GameSave;
using VantorelLab::KeyboardLetter;
using VantorelLab::Level;
using VantorelLab::LevelData;
using VantorelLab::LevelSave;
using VantorelLab::Word;

// Checks how Level builds its playable words from LevelData, restores progress from a GameSave and
// loads or releases its photo. A test sets the settings or language, creates the Level, calls
// InitializeLevel() and then inspects CurrentProgress(), which the helpers here need to be filled.
// Level receives just its data and the save, so the fixture keeps a whole test game running whose
// settings the tests change. Those changes have to come before InitializeLevel(), because that is
// where letters are revealed.
class LevelTest : public testing::Test
{
protected:
    LevelTest() : _run(_data.Path(), GameTests::ControllersIn(WORDFRAME_LEVEL_TEST_ASSETS))
    {
        // No letters revealed unless a test asks for them, so restored keys stand alone.
        Settings().OnboardingRevealedLettersPerWordMin = 0;
        // The onboarding range and the general range are both zeroed, so whichever one a level
        // uses, a fixed key found later can come only from a saved record or from the test's own
        // settings.
        Settings().OnboardingRevealedLettersPerWordMax = 0;
        Settings().RevealedLettersPerWordMin = 0;
        Settings().RevealedLettersPerWordMax = 0;
    }

    // Returns a reference into the running game, so an assignment through it takes effect for
    // levels initialized afterwards.
    VantorelLab::GameSettings& Settings() { return _run.Game->GameSettings; }

    static std::vector<std::u16string> Values(const Level& level)
    {
        std::vector<std::u16string> values;
        for (const Word& word : level.CurrentProgress()->Words)
            values.push_back(word.Value);
        return values;
    }

    static int FixedKeys(const Level& level)
    {
        // HintUsed adds 0 or 1 per key. A key that merely has a PutIndex, as a typed letter does,
        // is not counted.
        int count = 0;
        for (const Word& word : level.CurrentProgress()->Words)
            for (const KeyboardLetter& key : word.KeyboardLetters)
                count += key.HintUsed;
        return count;
    }

    // Declared before _run because members are built in this order and _run needs the folder's
    // path; in the reverse order of destruction the game also goes before its folder.
    EngineTests::TempFolder _data;
    GameTests::TestGame _run;
};

// Builds a record in the form the tests below use: {1, "SUN", {{0, 0}, {3, -1}}} is the word at
// board index 1 with text SUN, its key 0 put at position 0 and its key 3 removed, since -1 stands
// for no position.
LevelSave SaveOf(int32_t number, std::vector<VantorelLab::WordSave> words)
{
    return LevelSave{number, std::move(words)};
}

TEST_F(LevelTest, WordsAreOrderedByLengthThenByCollationAndKeysFollowTheLetters)
{
    // The input is out of order on purpose. Compared by code units, ÄON would follow ZOO;
    // collation puts it between AIR and SUN. Length comes first, so TREE follows ZOO and ICE-CREAM
    // is last.
    Level level(LevelData::FromResources(EnglishLevel(3, {"ZOO", "AIR", "TREE", "SUN", "ÄON", "ICE-CREAM"})));
    level.InitializeLevel(GameSave{});
    EXPECT_EQ(Values(level),
              (std::vector<std::u16string>{u"AIR", u"ÄON", u"SUN", u"ZOO", u"TREE", u"ICE-CREAM"}));
    const Word& tree = level.CurrentProgress()->Words[4];
    EXPECT_EQ(tree.Index, 4);
    // Four letters of TREE plus the two decoys X and Q that EnglishLevel() appends.
    ASSERT_EQ(tree.KeyboardLetters.size(), 6u);
    for (size_t k = 0; k < tree.KeyboardLetters.size(); ++k)
    {
        EXPECT_EQ(tree.KeyboardLetters[k].Value, std::u16string(1, u"TREEXQ"[k]));
        EXPECT_EQ(tree.KeyboardLetters[k].Index, static_cast<int32_t>(k));
        // A PutIndex of -1 marks a key that has not been placed in the word.
        EXPECT_EQ(tree.KeyboardLetters[k].PutIndex, -1);
    }
    EXPECT_EQ(level.GetSelectedWord(), &level.CurrentProgress()->Words[0]);
    EXPECT_TRUE(level.PlayingFirstTime);
}

TEST_F(LevelTest, ItemsFallBackToEnglishWithTheWarningsOfEachStep)
{
    const std::string en =
        "No level datas found for language: 'en'. Trying to use default language instead: 'en'";
    const std::string es =
        "No level datas found for language: 'es'. Trying to use default language instead: 'en'";
    const std::string tryDefault = "Trying to use default language instead: 'en'";
    const std::string noDefault = "No level datas found for default language: 'en'";
    // Warnings must match in number and order. Played in "es" without "es" data, a level warns
    // twice and then uses "en"; if "en" is missing too, a third warning follows. Played in "en"
    // without "en" data, it warns once and stops, even though "es" words exist.
    const struct
    {
        const char* name;
        std::vector<GameTests::TestLanguage> languages;
        std::string language;
        std::vector<std::string> warnings;
        std::vector<std::u16string> words;
    } cases[] = {
        {"en only, played in es", {{"en", {{"SUN", "SUNX"}}}}, "es", {es, tryDefault}, {u"SUN"}},
        {"es only, played in en", {{"es", {{"SOL", "SOLX"}}}}, "en", {en}, {}},
        {"EN is not en", {{"EN", {{"SUN", "SUNX"}}}}, "es", {es, tryDefault, noDefault}, {}},
        {"no languages", {}, "es", {es, tryDefault, noDefault}, {}},
        {"es played in es", {{"en", {{"SUN", "SUNX"}}}, {"es", {{"SOL", "SOLX"}}}}, "es", {}, {u"SOL"}},
    };
    for (const auto& c : cases)
    {
        // Set before the level is initialized, because the words are chosen for the language
        // current at that moment.
        Engine::Localization::Current()->SetCurrentLanguage(c.language);
        const Engine::LogCapture log;
        Level level(LevelData::FromResources(LevelContents(4, c.languages)));
        level.InitializeLevel(GameSave{});
        std::vector<std::string> warnings;
        // Errors are left out here, since the missing-items error is checked separately below.
        for (const auto& entry : log.Entries())
            if (entry.Level == LogLevel::Warning)
                warnings.push_back(entry.Message);
        EXPECT_EQ(warnings, c.warnings) << c.name;
        EXPECT_EQ(Values(level), c.words) << c.name;
        // The error must appear exactly when no words were found, and be absent otherwise.
        EXPECT_EQ(log.Contains(LogLevel::Error, "No level data items found!"), c.words.empty()) << c.name;
        // A level without words has nothing to select, so callers of GetSelectedWord() must expect
        // null.
        EXPECT_EQ(level.GetSelectedWord() == nullptr, c.words.empty()) << c.name;
    }
}

TEST_F(LevelTest, ASavedRecordOfAnotherLevelIsIgnoredAndLettersAreRevealed)
{
    // The maximum stays 0, so the test asks for at least one revealed letter per word and not for
    // an exact number.
    Settings().OnboardingRevealedLettersPerWordMin = 1;
    Level level(LevelData::FromResources(EnglishLevel(6, {"SUN", "TREE"})));
    GameSave gameSave;
    // Index 0 and the text SUN would match this board's first word, so the level number, 5 against
    // 6, is the one thing that keeps the record out.
    gameSave.LastLevelSave = SaveOf(5, {{0, "SUN", {{0, 0}, {1, 1}}}});
    level.InitializeLevel(gameSave);
    EXPECT_TRUE(level.PlayingFirstTime);
    for (const Word& word : level.CurrentProgress()->Words)
    {
        int fixed = 0;
        for (const KeyboardLetter& key : word.KeyboardLetters)
            fixed += key.HintUsed;
        EXPECT_GE(fixed, 1);
    }
}

TEST_F(LevelTest, SavedWordsMatchByIndexAndByTextIgnoringCase)
{
    Settings().OnboardingRevealedLettersPerWordMin = 2; // would show if the record were not applied
    Level level(LevelData::FromResources(EnglishLevel(6, {"SUN", "TREE", "AIR"})));
    GameSave gameSave;
    // Board order: AIR (0), SUN (1), TREE (2).
    gameSave.LastLevelSave = SaveOf(6, {{0, "sun", {{0, 0}}}, {1, "sun", {{1, 1}}}, {2, "tree", {{0, 0}}}});
    // The first entry names "sun" at index 0, where AIR stands, and must be skipped. The other two
    // match by index and by text despite their lower case.
    level.InitializeLevel(gameSave);
    EXPECT_FALSE(level.PlayingFirstTime);
    const auto& words = level.CurrentProgress()->Words;
    // One key in SUN and one in TREE. Had letters been revealed as for a first play, at least two
    // per word would give six or more.
    EXPECT_EQ(FixedKeys(level), 2);
    EXPECT_EQ(words[1].KeyboardLetters[1].PutIndex, 1);
    EXPECT_TRUE(words[1].KeyboardLetters[1].HintUsed);
    EXPECT_EQ(words[2].KeyboardLetters[0].PutIndex, 0);
}

TEST_F(LevelTest, ARecordWithoutWordsStillCountsAsApplied)
{
    Settings().OnboardingRevealedLettersPerWordMin = 2;
    Level level(LevelData::FromResources(EnglishLevel(6, {"SUN", "TREE"})));
    GameSave gameSave;
    // The level number matches but there are no words, so the number alone must decide that the
    // level has been played before and gets no revealed letters.
    gameSave.LastLevelSave = SaveOf(6, {});
    level.InitializeLevel(gameSave);
    EXPECT_FALSE(level.PlayingFirstTime);
    EXPECT_EQ(FixedKeys(level), 0);
}

TEST_F(LevelTest, AfterRestoringTheFirstUnsolvedWordIsSelected)
{
    Level level(LevelData::FromResources(EnglishLevel(6, {"SUN", "AIR", "TREE"})));
    GameSave gameSave;
    // The board order is AIR, SUN, TREE. AIR gets its three letters and loses its decoy X at key
    // 3; SUN is completed; TREE has no entry.
    gameSave.LastLevelSave =
        SaveOf(6, {{0, "AIR", {{0, 0}, {1, 1}, {2, 2}, {3, -1}}}, {1, "SUN", {{0, 0}, {1, 1}, {2, 2}}}});
    level.InitializeLevel(gameSave);
    const auto& words = level.CurrentProgress()->Words;
    EXPECT_TRUE(words[0].IsSolved());
    EXPECT_TRUE(words[1].IsSolved());
    EXPECT_TRUE(words[0].KeyboardLetters[3].RemovedByHint());
    // Words 0 and 1 are solved, so selection has to move on to index 2 instead of staying on the
    // first word as in a new level.
    EXPECT_EQ(level.GetSelectedWord(), &words[2]);
    EXPECT_FALSE(words[0].IsSelected);
}

TEST_F(LevelTest, ADamagedSavedLetterIsSkippedAndTheRestIsApplied)
{
    // ICE-CREAM: keys I C E C R E A M X Q at 0..9; the hyphen stands at position 3.
    const struct
    {
        const char* name;
        VantorelLab::RevealedLetterSave damaged;
    } cases[] = {
        {"past the end", {0, 9}},
        {"far past the end", {0, 1000}},
        {"on the hyphen", {0, 3}},
        {"below -1", {0, -4}},
        {"where a restored key stands", {0, 1}},
        {"on another letter's position", {0, 4}},
        {"removing a key the word needs", {0, -1}},
        {"an unknown key", {42, 0}},
    };
    for (const auto& c : cases)
    {
        Level level(LevelData::FromResources(EnglishLevel(7, {"ICE-CREAM"})));
        GameSave gameSave;
        // The damaged entry stands between good ones, so that stopping at it would lose key 2 and
        // the removed X at key 8.
        gameSave.LastLevelSave = SaveOf(7, {{0, "ICE-CREAM", {{1, 1}, c.damaged, {2, 2}, {8, -1}}}});
        level.InitializeLevel(gameSave);
        const Word& word = level.CurrentProgress()->Words[0];
        EXPECT_FALSE(level.PlayingFirstTime) << c.name;
        EXPECT_FALSE(word.KeyboardLetters[0].HintUsed) << c.name;
        EXPECT_EQ(word.KeyboardLetters[0].PutIndex, -1) << c.name;
        EXPECT_EQ(word.KeyboardLetters[1].PutIndex, 1) << c.name;
        EXPECT_EQ(word.KeyboardLetters[2].PutIndex, 2) << c.name;
        EXPECT_TRUE(word.KeyboardLetters[8].RemovedByHint()) << c.name;
        // Position 0 is still open because the damaged entry put nothing there, so typing
        // continues at the start.
        EXPECT_EQ(word.GetCurrentLetterIndex(), 0) << c.name;
        // The letters at 1 and 2 are followed by the hyphen, which appears without any key; the
        // open positions add nothing.
        EXPECT_EQ(word.GetWordFromPutLetters(), u"CE-") << c.name;
    }
}

TEST_F(LevelTest, InitializingAgainKeepsTheProgressInMemory)
{
    Level level(LevelData::FromResources(EnglishLevel(8, {"SUN", "AIR"})));
    level.InitializeLevel(GameSave{});
    Word* selected = level.GetSelectedWord();
    ASSERT_NE(selected, nullptr);
    selected->KeyboardLetters[0].PutIndex = 0; // typed, not saved
    GameSave gameSave;
    // The record fits this level and its first word, so it would be applied if the second call
    // rebuilt the progress.
    gameSave.LastLevelSave = SaveOf(8, {{0, "AIR", {{1, 1}}}});
    level.InitializeLevel(gameSave);
    // The same address shows that the words were not recreated, so pointers to them held by others
    // survive a second InitializeLevel().
    EXPECT_EQ(level.GetSelectedWord(), selected);
    EXPECT_EQ(selected->KeyboardLetters[0].PutIndex, 0);
    EXPECT_FALSE(selected->KeyboardLetters[1].HintUsed);
}

TEST_F(LevelTest, ADailyChallengeUsesItsOwnSlotAndRecordAndIsNeverTheTutorial)
{
    const EngineTests::TempFolder downloads;
    const std::string path = downloads / "20260101.json";
    // The file says number 1 and the level is still expected not to be the tutorial, so being a
    // daily challenge must outweigh the number.
    std::ofstream(path) << EnglishLevel(1, {"SUN", "AIR"});
    Settings().OnboardingRevealedLettersPerWordMin = 2;
    Settings().OnboardingRevealedLettersPerWordMax = 2;
    Level daily(LevelData::FromDownloads(path, downloads / "20260101.jpg", true));
    GameSave gameSave;
    // This record matches in number, word index and text but sits in the common slot, which a
    // daily level must not read.
    gameSave.LastLevelSave = SaveOf(1, {{0, "AIR", {{0, 0}}}});
    daily.InitializeLevel(gameSave);
    EXPECT_FALSE(daily.IsTutorial());
    EXPECT_EQ(daily.CommonProgress, nullptr);
    ASSERT_NE(daily.DailyChallengeProgress, nullptr);
    EXPECT_EQ(daily.CurrentProgress(), daily.DailyChallengeProgress.get());
    EXPECT_TRUE(daily.PlayingFirstTime);
    EXPECT_EQ(FixedKeys(daily), 0); // no revealed letters, and the common record is not its own

    // A new Level is needed, because initializing the first one again would keep its progress in
    // memory and ignore the record.
    Level restored(LevelData::FromDownloads(path, downloads / "20260101.jpg", true));
    gameSave.DailyChallengeSave = SaveOf(1, {{0, "AIR", {{0, 0}}}});
    restored.InitializeLevel(gameSave);
    EXPECT_FALSE(restored.PlayingFirstTime);
    // Exactly the one key from the record, even though the settings ask for two revealed letters
    // per word.
    EXPECT_EQ(FixedKeys(restored), 1);
}

TEST_F(LevelTest, APackedPhotoIsLoadedOnFirstReadAndReleasedByCleanup)
{
    Level level(LevelData::FromResources(EnglishLevel(7, {"SUN"})));
    const auto photo = level.Sprite();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->GetTexture()->Width(), 7);
    // The second read returns the sprite already loaded, not another copy.
    EXPECT_EQ(level.Sprite(), photo);
    level.CleanupResources();
    EXPECT_TRUE(photo->GetTexture()->IsDestroyed());
    const auto reloaded = level.Sprite();
    ASSERT_NE(reloaded, nullptr);
    // Cleanup must forget the sprite as well as destroy its texture; otherwise this read would
    // hand back a sprite whose texture is gone.
    EXPECT_NE(reloaded, photo);
    EXPECT_FALSE(reloaded->GetTexture()->IsDestroyed());
}

TEST_F(LevelTest, ADownloadedPhotoIsReadFromItsFileWithItsPivotAtTheCorner)
{
    const EngineTests::TempFolder downloads;
    const std::string photoPath = downloads / "41.jpg";
    // Copied under the download name, so the photo can be found only through the path given to
    // FromDownloads().
    std::filesystem::copy_file(std::string(WORDFRAME_LEVEL_TEST_ASSETS) + "/Levels/Photos/7.jpg", photoPath);
    std::ofstream(downloads / "41.json") << EnglishLevel(41, {"SUN"});
    Level level(LevelData::FromDownloads(downloads / "41.json", photoPath, false));
    const auto photo = level.Sprite();
    ASSERT_NE(photo, nullptr);
    // Pivot, scale and mesh type are set by the loading code, since an image file carries none of
    // them.
    EXPECT_EQ(photo->Pivot().x, 0);
    EXPECT_EQ(photo->Pivot().y, 0);
    EXPECT_EQ(photo->PixelsPerUnit(), 100);
    EXPECT_EQ(photo->MeshType(), Engine::SpriteMeshType::Tight);
    level.CleanupResources();
    EXPECT_TRUE(photo->GetTexture()->IsDestroyed());
    EXPECT_NE(level.Sprite(), photo);
}

TEST_F(LevelTest, ALevelWithoutAPhotoWarnsOnCleanup)
{
    const Engine::LogCapture log;
    Level level(LevelData::FromResources(EnglishLevel(3, {"SUN"})));
    // A missing photo gives null, which callers of Sprite() have to handle.
    EXPECT_EQ(level.Sprite(), nullptr);
    // Cleanup without a photo must get through with a warning that names the level, here 3.
    level.CleanupResources();
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Could not cleanup level 3: the level has no photo to release"));
}

} // namespace
