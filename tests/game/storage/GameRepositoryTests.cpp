// GameRepositoryTests.cpp
// The saved game: first run, the records' JSON, keys per language, damaged records, a full round trip.
#include "game/storage/GameRepository.h"

#include "engine/core/LogCapture.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "game/level/Level.h"
#include "game/rules/GameController.h"
#include "game/storage/PreferenceGameStorage.h"
#include "tests/game/support/TestGame.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{

using Engine::LogLevel;
using GameTests::ControllersIn;
using GameTests::TestGame;
using VantorelLab::GameRepository;
using VantorelLab::GameSave;
using VantorelLab::Level;
using VantorelLab::LevelData;
using VantorelLab::LevelProgress;

// Board order: AIR, SUN, ÄRGER.
const std::string Contents = R"({"number": 6, "languages": [{"code": "en", "words": [
    {"value": "SUN", "letters": "SUNAB"}, {"value": "ÄRGER", "letters": "ÄRGERQ"}, {"value": "AIR", "letters": "AIRXY"}]},
    {"code": "es", "words": [{"value": "SOL", "letters": "SOLAB"}]}]})";

// Each repository gets its own storage object, while the values live in the engine's current
// preference store. Two repositories made in one run therefore see the same saved data, and a
// TestGame must exist before one is used.
GameRepository MakeRepository()
{
    return GameRepository(std::make_unique<VantorelLab::PreferenceGameStorage>());
}

class GameRepositoryTest : public testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so the folder starts without a store from
    // another test. It also outlives the runs made in a test body, which still write to it when
    // they quit.
    EngineTests::TempFolder _data;
};

// A level of `Contents` played a little: R of AIR fixed, a decoy of SUN removed, S typed.
std::unique_ptr<Level> PlayedLevel()
{
    auto level = std::make_unique<Level>(LevelData::FromResources(Contents));
    // An empty save carries no level record to restore. The hints placed below are then the only
    // ones, provided that NoRevealedLetters has already run on the controller.
    level->InitializeLevel(GameSave{});
    auto& words = level->CurrentProgress()->Words;
    // The first number is the key's position in the word's letters, the second the square it
    // fills. R is key 2 of AIRXY and square 2 of AIR.
    words[0].RevealLetter(2, 2);
    // Key 4 of SUNAB is the decoy B. A square of -1 means the key fills none and is taken off the
    // keyboard.
    words[1].RevealLetter(4, -1);
    // Set directly on the key and not through RevealLetter, so S in square 0 counts as typed and
    // not as a hint. Records must leave it out.
    words[1].KeyboardLetters[0].PutIndex = 0;
    return level;
}

// With both bounds at zero a new level gets no letters of its own at the start, so the exact
// records and hint counts expected below hold. Call it before PlayedLevel, because that is where
// the level is initialized, and once per run, because the settings belong to that run's
// controller.
void NoRevealedLetters(VantorelLab::GameController& controller)
{
    controller.GameSettings.OnboardingRevealedLettersPerWordMin = 0;
    controller.GameSettings.OnboardingRevealedLettersPerWordMax = 0;
}

TEST_F(GameRepositoryTest, AFirstRunStartsWithTheStartingCoinsAtLevelOne)
{
    const TestGame run(_data.Path(), ControllersIn(WORDFRAME_GAME_ASSETS));
    // An unusual amount, changed after start-up, shows that the repository reads the setting at
    // the time of the call.
    run.Game->GameSettings.StartingCoins = 777;
    const Engine::LogCapture log;
    GameRepository repository = MakeRepository();
    const GameSave gameSave = repository.GetGameSave();
    EXPECT_EQ(gameSave.Coins, 777);
    EXPECT_EQ(gameSave.CurrentLevelNumber, 1);
    EXPECT_FALSE(gameSave.LastLevelSave);
    EXPECT_FALSE(gameSave.DailyChallengeSave);
    EXPECT_EQ(repository.LoadStatistics().HintsUsed, 0);
    // Missing keys are the normal state of a first run and must not be reported like damaged ones.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GameRepositoryTest, CoinsAndLevelOutOfRangeOrOfAnotherKindAreLoggedOnceWithTheirKeyAndFallBack)
{
    const TestGame run(_data.Path(), ControllersIn(WORDFRAME_GAME_ASSETS));
    run.Game->GameSettings.StartingCoins = 1000;
    // A number out of range moves to the nearest bound, so -5 coins become 0 and not the 1000
    // starting coins. A value of another kind counts as absent and gives the default, here 1000.
    // The field a case leaves alone shows its own default.
    const struct
    {
        std::function<void(Engine::IPreferenceStore&)> store;
        int32_t coins, level;
        std::string logged;
    } cases[] = {
        {[](auto& store) { store.SetInt("gamesave-coins", -5); }, 0, 1,
         R"("gamesave-coins" is -5, outside 0 to 2147483647; 0 is used)"},
        {[](auto& store) { store.SetInt("gamesave-currentlevelnumber", 0); }, 1000, 1,
         R"("gamesave-currentlevelnumber" is 0, outside 1 to 2147483647; 1 is used)"},
        {[](auto& store) { store.SetString("gamesave-coins", "lots"); }, 1000, 1,
         R"("gamesave-coins" is the text "lots", not a whole number; the default is used)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.logged);
        // Both keys are cleared so that a value from the case before cannot decide this one.
        Engine::Preferences::Current().DeleteKey("gamesave-coins");
        Engine::Preferences::Current().DeleteKey("gamesave-currentlevelnumber");
        c.store(Engine::Preferences::Current());
        const Engine::LogCapture log;
        // Two reads through separate repositories must give one log entry in all, so a flag kept
        // inside a repository would not be enough. The coins key is damaged again in the third
        // case and must be reported again there.
        for (int read = 0; read < 2; ++read)
        {
            const GameSave gameSave = MakeRepository().GetGameSave();
            EXPECT_EQ(gameSave.Coins, c.coins);
            EXPECT_EQ(gameSave.CurrentLevelNumber, c.level);
        }
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].Message, "[PreferenceStore] The stored value of " + c.logged);
    }
}

TEST_F(GameRepositoryTest, RecordsAreWrittenAsCompactJsonInMemberOrder)
{
    std::unique_ptr<Level> level; // outlives the run: quitting saves the current level
    const TestGame run(_data.Path(), ControllersIn(WORDFRAME_GAME_ASSETS));
    NoRevealedLetters(*run.Game);
    level = PlayedLevel();
    run.Game->CurrentLevel = level.get();
    GameRepository repository = MakeRepository();
    // The level number 4 and the empty level saves are deliberate: the record written below has
    // level 6, so it comes from the controller's current level and not from this argument.
    repository.SetGameSave(GameSave{4, 250, {}, {}});
    repository.SaveStatistics({3});
    // WordIndex follows board order, so AIR is 0 although the contents list SUN first. The typed S
    // is absent, a word without hints keeps an empty list, and Ä is stored as it is, not as an
    // escape. A change of member names or order here changes the stored format.
    EXPECT_EQ(Engine::Preferences::Current().GetString("en-gamesave-lastlevelinfo"),
              R"({"LevelNumber":6,"WordSaves":[)"
              R"({"WordIndex":0,"Word":"AIR","RevealedKeyboardLetters":[{"Index":2,"PutIndex":2}]},)"
              R"({"WordIndex":1,"Word":"SUN","RevealedKeyboardLetters":[{"Index":4,"PutIndex":-1}]},)"
              R"({"WordIndex":2,"Word":"ÄRGER","RevealedKeyboardLetters":[]}]})");
    EXPECT_EQ(Engine::Preferences::Current().GetString("statistics"), R"({"HintsUsed":3})");
    EXPECT_EQ(Engine::Preferences::Current().GetInt("gamesave-coins"), 250);
    EXPECT_EQ(Engine::Preferences::Current().GetInt("gamesave-currentlevelnumber"), 4);
}

TEST_F(GameRepositoryTest, ASaveRewritesOnlyTheRecordOfTheCurrentLevelsMode)
{
    std::unique_ptr<Level> level; // outlives the run: quitting saves the current level
    const TestGame run(_data.Path(), ControllersIn(WORDFRAME_GAME_ASSETS));
    NoRevealedLetters(*run.Game);
    // Neither text is a valid record, so a save that rewrites one cannot leave it looking the
    // same. They are set after start-up, so the controller does not meet them while loading.
    Engine::Preferences::Current().SetString("en-gamesave-lastlevelinfo", "old common");
    Engine::Preferences::Current().SetString("en-gamesave-dailychallengelevelinfo", "old daily");
    GameRepository repository = MakeRepository();

    // Without a current level there is no progress to record. Coins and level number are still
    // saved, and both old records must stay instead of being blanked by the empty saves passed in.
    repository.SetGameSave(GameSave{2, 10, {}, {}}); // no current level
    EXPECT_EQ(Engine::Preferences::Current().GetString("en-gamesave-lastlevelinfo"), "old common");
    EXPECT_EQ(Engine::Preferences::Current().GetString("en-gamesave-dailychallengelevelinfo"), "old daily");
    EXPECT_EQ(Engine::Preferences::Current().GetInt("gamesave-coins"), 10);

    level = PlayedLevel();
    run.Game->CurrentLevel = level.get();
    repository.SetGameSave(GameSave{2, 10, {}, {}});
    // The comma after 6 makes the prefix match the whole number, so 60 would fail.
    EXPECT_TRUE(Engine::Preferences::Current()
                    .GetString("en-gamesave-lastlevelinfo")
                    .starts_with(R"({"LevelNumber":6,)"));
    EXPECT_EQ(Engine::Preferences::Current().GetString("en-gamesave-dailychallengelevelinfo"), "old daily");
}

TEST_F(GameRepositoryTest, LevelRecordsBelongToALanguageWhileCoinsAndLevelAreShared)
{
    std::unique_ptr<Level> level; // outlives the run: quitting saves the current level
    const TestGame run(_data.Path(), ControllersIn(WORDFRAME_GAME_ASSETS));
    NoRevealedLetters(*run.Game);
    level = PlayedLevel();
    run.Game->CurrentLevel = level.get();
    GameRepository repository = MakeRepository();
    repository.SetGameSave(GameSave{6, 90, {}, {}});

    // The same repository is used across the switch, so the language part of the key has to be
    // worked out at each call and not once at construction.
    Engine::Localization::Current()->SetCurrentLanguage("es");
    const GameSave spanish = repository.GetGameSave();
    EXPECT_FALSE(spanish.LastLevelSave);
    EXPECT_EQ(spanish.Coins, 90);
    EXPECT_EQ(spanish.CurrentLevelNumber, 6);
    Engine::Localization::Current()->SetCurrentLanguage("en");
    EXPECT_TRUE(repository.GetGameSave().LastLevelSave);
}

TEST_F(GameRepositoryTest, AnUnreadableRecordIsLoggedUnderItsKeyAndTheOtherStillLoads)
{
    const TestGame run(_data.Path(), ControllersIn(WORDFRAME_GAME_ASSETS));
    // Only this record is damaged. The daily one below is valid, so a loader that gave up at the
    // first failure would lose it.
    Engine::Preferences::Current().SetString("en-gamesave-lastlevelinfo", "{not json");
    Engine::Preferences::Current().SetString(
        "en-gamesave-dailychallengelevelinfo",
        R"({"LevelNumber":3,"WordSaves":[{"WordIndex":0,"Word":"SUN","RevealedKeyboardLetters":[]}]})");
    const Engine::LogCapture log;
    const GameSave gameSave = MakeRepository().GetGameSave();
    EXPECT_FALSE(gameSave.LastLevelSave);
    ASSERT_TRUE(gameSave.DailyChallengeSave);
    EXPECT_EQ(gameSave.DailyChallengeSave->LevelNumber, 3);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Level, LogLevel::Warning);
    // Only the start is compared, because the text in the brackets gives the detail of the
    // failure.
    EXPECT_TRUE(log.Entries()[0].Message.starts_with(
        "[PreferenceStore] The stored value of \"en-gamesave-lastlevelinfo\" is no level record ("));

    // A record that is JSON but lacks its lists is just as unreadable, and so is one whose numbers
    // a plain conversion would wrap (4294967295 to the -1 of a removed key), truncate or take from
    // another kind.
    const auto record = [](const std::string& levelNumber, const std::string& putIndex) {
        return R"({"LevelNumber":)" + levelNumber +
               R"(,"WordSaves":[{"WordIndex":0,"Word":"SUN","RevealedKeyboardLetters":[{"Index":0,"PutIndex":)" +
               putIndex + "}]}]}";
    };
    // Replaces the damaged record from above, so that the single warning counted in the loop
    // belongs to the daily record.
    Engine::Preferences::Current().SetString("en-gamesave-lastlevelinfo", "");
    // 4294967302 is 2^32 + 6 and would wrap to level 6, 0.5 would be cut to square 0, and true
    // would turn into level 1. -2 lies just below -1, the lowest square allowed, and 1e40 is far
    // beyond an integer's range.
    for (const std::string& unreadable :
         {std::string(R"({"LevelNumber":3})"), record("4294967302", "0"), record("3", "4294967295"),
          record("3", "-2"), record("3", "0.5"), record("true", "0"), record("1e40", "0")})
    {
        Engine::Preferences::Current().SetString("en-gamesave-dailychallengelevelinfo", unreadable);
        const Engine::LogCapture damaged;
        EXPECT_FALSE(MakeRepository().GetGameSave().DailyChallengeSave) << unreadable;
        EXPECT_EQ(damaged.CountAt(LogLevel::Warning), 1) << unreadable;
    }
    // The same template with -1 loads, which shows that the numbers, and not the shape of the
    // record, caused the refusals above.
    Engine::Preferences::Current().SetString("en-gamesave-dailychallengelevelinfo", record("3", "-1"));
    ASSERT_TRUE(MakeRepository().GetGameSave().DailyChallengeSave);
}

TEST_F(GameRepositoryTest, UnreadableStatisticsStartAfreshAndTheNextSaveOverwritesThem)
{
    const TestGame run(_data.Path(), ControllersIn(WORDFRAME_GAME_ASSETS));
    GameRepository repository = MakeRepository();
    // Declared outside the loop because the result of the last damaged load is what gets changed
    // and saved afterwards.
    VantorelLab::Statistics statistics;
    // 4294967297 is 2^32 + 1 and would wrap to 1, and 1.5 would be cut to 1. Expecting 0 tells a
    // refused record from a converted one.
    for (const char* stored :
         {"HintsUsed=4", R"({"HintsUsed":4294967297})", R"({"HintsUsed":-1})", R"({"HintsUsed":1.5})"})
    {
        Engine::Preferences::Current().SetString("statistics", stored);
        const Engine::LogCapture log;
        statistics = repository.LoadStatistics();
        EXPECT_EQ(statistics.HintsUsed, 0) << stored;
        ASSERT_EQ(log.Entries().size(), 1u) << stored;
        EXPECT_EQ(log.Entries()[0].Level, LogLevel::Warning);
        EXPECT_TRUE(log.Entries()[0].Message.starts_with(
            "[PreferenceStore] The stored value of \"statistics\" is no statistics record ("));
    }
    // The store still holds the last damaged text here, so the final load succeeds only if the
    // save replaced it.
    statistics.HintsUsed = 1;
    repository.SaveStatistics(statistics);
    EXPECT_EQ(repository.LoadStatistics().HintsUsed, 1);
}

TEST_F(GameRepositoryTest, ASavedLevelIsRestoredAfterTheStoreIsClosedAndReopened)
{
    {
        std::unique_ptr<Level> level; // outlives the run: quitting saves the current level
        const TestGame run(_data.Path(), ControllersIn(WORDFRAME_GAME_ASSETS));
        NoRevealedLetters(*run.Game);
        level = PlayedLevel();
        run.Game->CurrentLevel = level.get();
        // No repository is called in this block. Leaving it destroys the run, which saves this
        // value together with the current level's progress.
        run.Game->GameSave = GameSave{6, 120, {}, {}}; // what quitting saves
    }
    const TestGame reopened(_data.Path(), ControllersIn(WORDFRAME_GAME_ASSETS));
    // The new run has a new controller with its own settings, so the starting letters must be
    // switched off again before a level is initialized.
    NoRevealedLetters(*reopened.Game);
    const GameSave gameSave = MakeRepository().GetGameSave();
    EXPECT_EQ(gameSave.Coins, 120);
    EXPECT_EQ(gameSave.CurrentLevelNumber, 6);
    Level level(LevelData::FromResources(Contents));
    level.InitializeLevel(gameSave);
    EXPECT_FALSE(level.PlayingFirstTime);
    const auto& words = level.CurrentProgress()->Words;
    EXPECT_TRUE(words[0].KeyboardLetters[2].HintUsed);
    EXPECT_EQ(words[0].KeyboardLetters[2].PutIndex, 2);
    EXPECT_TRUE(words[1].KeyboardLetters[4].RemovedByHint());
    EXPECT_EQ(words[1].KeyboardLetters[0].PutIndex, -1); // typed letters are not saved
    // A removed key also counts as a used hint, so R of AIR and B of SUN give 2. A higher count
    // would mean that restoring had added starting letters.
    int fixed = 0;
    for (const auto& word : words)
        for (const auto& key : word.KeyboardLetters)
            fixed += key.HintUsed;
    EXPECT_EQ(fixed, 2);
    // AIR is first on the board and still lacks A and I, so play resumes there.
    EXPECT_EQ(level.GetSelectedWord(), &words[0]);
}

TEST_F(GameRepositoryTest, GeneratingASaveOfNoProgressGivesNone)
{
    EXPECT_FALSE(GameSave::GenerateLevelSave(nullptr));
    // Progress without words is still progress: it gives a record with an empty list, while a null
    // pointer gives no record.
    const LevelProgress empty{9, {}};
    const auto levelSave = GameSave::GenerateLevelSave(&empty);
    ASSERT_TRUE(levelSave);
    EXPECT_EQ(nlohmann::ordered_json(*levelSave).dump(), R"({"LevelNumber":9,"WordSaves":[]})");
}

} // namespace
