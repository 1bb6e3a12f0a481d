// PreferenceGameStorageTests.cpp
// Keys per language and the five value kinds, in a real preference store file reopened.
#include "game/storage/PreferenceGameStorage.h"

#include "engine/core/LogCapture.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "tests/game/support/TestGame.h"
#include "tests/support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{

using Engine::DateTime;
using Engine::LogLevel;
using GameTests::ControllersIn;
using GameTests::TestGame;
using VantorelLab::PreferenceGameStorage;

// The storage object is built before a test's TestGame exists and is used across two runs in one
// test. It must therefore look up the current store and language at each call and hold on to
// neither.
class PreferenceGameStorageTest : public testing::Test
{
protected:
    // The file the run's own store uses, so that a test can open it a second time and see what has
    // really been written.
    std::string StorePath() const { return _data / "preferences.sqlite"; }

    EngineTests::TempFolder _data;
    PreferenceGameStorage _storage;
};

TEST_F(PreferenceGameStorageTest, ALanguageDependentKeyHoldsOneValuePerLanguage)
{
    const TestGame run(_data.Path(), ControllersIn(WORDFRAME_GAME_ASSETS, "es"));
    // The last argument decides whether the key depends on the language. With true and Spanish the
    // key becomes "es-gamesave-lastlevelinfo"; with false it is used unchanged.
    _storage.SetString("gamesave-lastlevelinfo", "spanish", true);
    _storage.SetString("shared", "global", false);
    EXPECT_EQ(Engine::Preferences::Current().GetString("es-gamesave-lastlevelinfo"), "spanish");
    EXPECT_EQ(Engine::Preferences::Current().GetString("shared"), "global");

    Engine::Localization::Current()->SetCurrentLanguage("en");
    EXPECT_EQ(_storage.GetString("gamesave-lastlevelinfo", "none", true), "none");
    EXPECT_EQ(_storage.GetString("shared", "none", false), "global");
    // The English key may even hold another kind of value, as it is a separate entry. The Spanish
    // text must come back untouched at the end.
    _storage.SetInt("gamesave-lastlevelinfo", 5, true);
    EXPECT_EQ(Engine::Preferences::Current().GetInt("en-gamesave-lastlevelinfo"), 5);

    Engine::Localization::Current()->SetCurrentLanguage("es");
    EXPECT_EQ(_storage.GetString("gamesave-lastlevelinfo", "none", true), "spanish");
}

TEST_F(PreferenceGameStorageTest, EveryKindSurvivesClosingAndReopeningTheStore)
{
    {
        // Both runs use German, because "number" and "off" are stored under the language's prefix
        // and would not be found in another one.
        const TestGame run(_data.Path(), ControllersIn(WORDFRAME_GAME_ASSETS, "de"));
        _storage.SetString("text", "Grüße", false);
        _storage.SetInt("number", -7, true);
        _storage.SetFloat("volume", 0.75f, false);
        _storage.SetBool("on", true, false);
        _storage.SetBool("off", false, true);
        _storage.SetDateTime("when", DateTime(2026, 3, 7, 14, 5, 9), false);
    }
    const TestGame reopened(_data.Path(), ControllersIn(WORDFRAME_GAME_ASSETS, "de"));
    EXPECT_EQ(_storage.GetString("text", "", false), "Grüße");
    EXPECT_EQ(_storage.GetInt("number", 0, true), -7);
    EXPECT_EQ(Engine::Preferences::Current().GetInt("de-number"), -7);
    // 0.75 is exact in binary, so comparing for equality is sound here; a value such as 0.1 would
    // depend on rounding.
    EXPECT_EQ(_storage.GetFloat("volume", 0, false), 0.75f);
    // The defaults are the opposite of the stored values, here and on the next line, so a lost
    // value cannot pass as a saved one.
    EXPECT_TRUE(_storage.GetBool("on", false, false));
    EXPECT_FALSE(_storage.GetBool("off", true, true));
    EXPECT_EQ(_storage.GetDateTime("when", std::nullopt, false), DateTime(2026, 3, 7, 14, 5, 9));
}

TEST_F(PreferenceGameStorageTest, BooleansAreTheIntegersOneAndZero)
{
    const TestGame run(_data.Path(), ControllersIn(WORDFRAME_GAME_ASSETS));
    _storage.SetBool("on", true, false);
    _storage.SetBool("off", false, false);
    // A default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(Engine::Preferences::Current().GetInt("on", -1), 1);
    EXPECT_EQ(Engine::Preferences::Current().GetInt("off", -1), 0);
    // Only 1 reads as true. A stored 2 gives false whichever default is passed, so the default is
    // for absent keys and not for odd values.
    Engine::Preferences::Current().SetInt("two", 2);
    EXPECT_FALSE(_storage.GetBool("two", true, false));
    EXPECT_FALSE(_storage.GetBool("two", false, false));
    EXPECT_TRUE(_storage.GetBool("absent", true, false));
    EXPECT_FALSE(_storage.GetBool("absent", false, false));
}

TEST_F(PreferenceGameStorageTest, DateTimesAreTheDecimalTextOfTheirTicks)
{
    const TestGame run(_data.Path(), ControllersIn(WORDFRAME_GAME_ASSETS));
    _storage.SetDateTime("start", DateTime(), false);
    EXPECT_EQ(Engine::Preferences::Current().GetString("start"), "0");
    // The highest tick count has 19 digits, far past a 32-bit integer and beyond a float's
    // precision. As text it comes back exactly.
    const DateTime last = DateTime::FromTicks(DateTime::MaxTicks);
    _storage.SetDateTime("last", last, false);
    EXPECT_EQ(Engine::Preferences::Current().GetString("last"), "3155378975999999999");
    EXPECT_EQ(_storage.GetDateTime("start", std::nullopt, false), DateTime());
    EXPECT_EQ(_storage.GetDateTime("last", std::nullopt, false), last);
}

TEST_F(PreferenceGameStorageTest, AStoredTextThatIsNoDateTimeIsLoggedOnceAndRemoved)
{
    const TestGame run(_data.Path(), ControllersIn(WORDFRAME_GAME_ASSETS));
    // Digits followed by letters must not pass as 12. The twenty nines overflow 64 bits, while the
    // last two numbers are the 64-bit limits: they can be parsed but are no valid ticks.
    // 3155378976000000000 is one above the highest tick count, so it checks the bound itself.
    const char* const texts[] = {"",
                                 "soon",
                                 "12ab",
                                 "99999999999999999999",
                                 "-5",
                                 "3155378976000000000",
                                 "-9223372036854775808",
                                 "9223372036854775807"};
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        Engine::Preferences::Current().SetString("when", text);
        const Engine::LogCapture log;
        EXPECT_EQ(_storage.GetDateTime("when", std::nullopt, false), std::nullopt);
        // The first read logs and removes the text, so the second finds no key and adds no entry.
        // That is how one message results from two reads.
        EXPECT_EQ(_storage.GetDateTime("when", std::nullopt, false), std::nullopt);
        EXPECT_FALSE(Engine::Preferences::Current().HasKey("when"));
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].Message, fmt::format("[PreferenceStore] The stored value of \"when\" is "
                                                        "\"{0}\", not the ticks of a date; it is removed",
                                                        text));
    }
    // A new capture starts empty, so the entry from the last text above does not count here.
    const Engine::LogCapture log;
    EXPECT_EQ(_storage.GetDateTime("when", std::nullopt, false), std::nullopt); // absent: nothing to say
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PreferenceGameStorageTest, CommitChangesWritesThePendingChangesToTheFileNow)
{
    const TestGame run(_data.Path(), ControllersIn(WORDFRAME_GAME_ASSETS));
    _storage.SetInt("coins", 12, false);
    // A second store opened on the same file sees only what has been written there. The 12 is
    // still pending in the run's store, so the key is missing until CommitChanges.
    EXPECT_FALSE(Engine::SqlitePreferenceStore(StorePath()).HasKey("coins"));
    _storage.CommitChanges();
    // Read while the run is still open, so the value comes from the commit and not from the save
    // on quitting.
    EXPECT_EQ(Engine::SqlitePreferenceStore(StorePath()).GetInt("coins"), 12);
}

} // namespace
