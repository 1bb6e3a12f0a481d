// GameSettingsTests.cpp
// Hint prices, the settings asset with its defaults and failures, and the desktop content address.
#include "game/rules/GameSettings.h"

#include "engine/core/LogCapture.h"
#include "engine/platform/EngineSettings.h"
#include "engine/platform/Resources.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{

using Engine::LogLevel;
using VantorelLab::GameSettings;
using VantorelLab::HintType;

// A resources root holding only the settings asset with `text`.
class SettingsAssetFolder final
{
public:
    // Both files are closed before the root is switched to the folder, so whatever is loaded from
    // it sees them complete. The text is written as it is, which lets a test supply broken JSON.
    explicit SettingsAssetFolder(const std::string& text)
    {
        std::filesystem::create_directories(_folder / "Settings");
        std::ofstream(_folder / "Settings/GameSettings.json") << text;
        std::ofstream(_folder / "resources.index") << "Settings/GameSettings.json\n";
        Engine::Resources::SetRoot(_folder.Path());
    }
    // The root is reset in the destructor's body, which runs before the folder member is
    // destroyed, so it never points to a deleted folder. It also runs when an assertion leaves the
    // test early.
    ~SettingsAssetFolder() { Engine::Resources::SetRoot(""); }

private:
    EngineTests::TempFolder _folder;
};

TEST(GameSettings, TheFirstRowOfAHintTypeGivesItsPrice)
{
    GameSettings settings;
    // RemoveLetter is listed twice, at 20 and at 99, and the lookup has to stop at the first. The
    // rows are not in the order of the enum, so a lookup by position would give wrong prices.
    settings.HintPrices = {{HintType::RevealWord, 80},
                           {HintType::RemoveLetter, 20},
                           {HintType::RevealRandomLetter, 50},
                           {HintType::RemoveLetter, 99}};
    EXPECT_EQ(settings.GetHintPrice(HintType::RemoveLetter), 20);
    EXPECT_EQ(settings.GetHintPrice(HintType::RevealRandomLetter), 50);
    EXPECT_EQ(settings.GetHintPrice(HintType::RevealWord), 80);
}

TEST(GameSettings, AMissingPriceIsLoggedAndRaised)
{
    GameSettings settings;
    settings.HintPrices = {{HintType::RemoveLetter, 20}};
    const Engine::LogCapture log;
    // Caught by hand and not with EXPECT_THROW, because the text of the exception is checked too.
    try
    {
        settings.GetHintPrice(HintType::RevealWord);
        // Reached only when the lookup returns normally; without it the test would pass in that
        // case.
        ADD_FAILURE() << "no failure raised";
    }
    catch (const VantorelLab::HintPriceNotFound& failure)
    {
        EXPECT_STREQ(failure.what(), "Could not find price for hint type: RevealWord");
    }
    // The same text goes to the log, so the failure leaves a trace even where the exception is
    // caught.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not find price for hint type: RevealWord"));
    // Default settings have no price rows at all, so every lookup on them fails, also for a hint
    // that had a price above.
    EXPECT_THROW(GameSettings().GetHintPrice(HintType::RemoveLetter), VantorelLab::HintPriceNotFound);
    // A value outside the enum is printed as its number, so a message about it stays readable.
    EXPECT_EQ(VantorelLab::ToString(static_cast<HintType>(7)), "7");
}

TEST(GameSettings, SpecialCharactersAreSpaceAndHyphen)
{
    EXPECT_EQ(GameSettings::SpecialChars.size(), 2u);
    EXPECT_EQ(GameSettings::SpecialChars[0], u' ');
    EXPECT_EQ(GameSettings::SpecialChars[1], u'-');
    EXPECT_FALSE(GameSettings::IsSpecialChar(u'_'));
    EXPECT_FALSE(GameSettings::IsSpecialChar(u'\u2010')); // a typographic hyphen is a letter to the game
}

TEST(GameSettings, MembersTheAssetLeavesOutKeepTheirDefaults)
{
    // Some members are given and others left out, and "Unknown" matches no setting: it is ignored
    // and does not make the asset malformed.
    const GameSettings settings = GameSettings::FromJson(
        R"({"StartingCoins": 5, "HintPrices": [{"HintType": "RevealWord", "Price": 7}], "IsTutorialEnabled": true,
            "MaxDailyChallengeLevelsToDownload": 3, "UserInactivitySeconds": 2.5, "MaxLevelPhotoBytes": 4096,
            "Unknown": 1})");
    EXPECT_EQ(settings.StartingCoins, 5);
    EXPECT_EQ(settings.GetHintPrice(HintType::RevealWord), 7);
    EXPECT_TRUE(settings.IsTutorialEnabled);
    EXPECT_EQ(settings.MaxDailyChallengeLevelsToDownload, 3u);
    // 2.5 has an exact float value, so a plain comparison is enough here.
    EXPECT_EQ(settings.UserInactivitySeconds, 2.5f);
    EXPECT_EQ(settings.MaxLevelPhotoBytes, 4096);
    // Compared with a default object where the value itself doesn't matter, so changing those
    // defaults needs no change here. The defaults written out as numbers below are pinned on
    // purpose of the test.
    const GameSettings defaults;
    EXPECT_EQ(settings.CoinsPerWordReward, defaults.CoinsPerWordReward);
    EXPECT_EQ(settings.OnboardingLevelsNumber, 50);
    EXPECT_EQ(settings.MaxCommonLevelsToDownload, 100);
    EXPECT_EQ(settings.LevelCompletedScreenDelay, 1.0f);
    EXPECT_EQ(settings.RemoteMasterFileUrl, defaults.RemoteMasterFileUrl);
    EXPECT_EQ(settings.MaxMasterFileBytes, 64 * 1024);
}

TEST(GameSettings, AMalformedAssetIsLoggedAndTheDefaultsApply)
{
    // Each text breaks one rule: cut-off JSON, text for a number, a value of 2^32 that does not
    // fit 32 bits, a fraction, a boolean, a negative count, a price out of range, an unknown hint
    // name, and an object where a list belongs.
    const char* assets[] = {
        "{\"StartingCoins\": 5,",
        R"({"StartingCoins": "many"})",
        R"({"StartingCoins": 4294967296})",
        R"({"StartingCoins": 2.5})",
        R"({"StartingCoins": true})",
        R"({"MaxDailyChallengeLevelsToDownload": -1})",
        R"({"HintPrices": [{"HintType": "RevealWord", "Price": 1e40}]})",
        R"({"StartingCoins": 5, "HintPrices": [{"HintType": "FreeWord", "Price": 1}]})",
        R"({"HintPrices": {"HintType": "RevealWord", "Price": 1}})",
    };
    for (const char* asset : assets)
    {
        const SettingsAssetFolder folder(asset);
        const Engine::LogCapture log;
        const GameSettings settings = GameSettings::Load();
        // The default is 1000 even for the asset that has a valid 5 before its bad hint name: one
        // bad member discards the whole asset, never just itself.
        EXPECT_EQ(settings.StartingCoins, 1000) << asset;
        EXPECT_TRUE(settings.HintPrices.empty()) << asset;
        // Asserted, since the first entry is read next. Exactly one error per asset also means
        // that loading stops at the first problem.
        ASSERT_EQ(log.CountAt(LogLevel::Error), 1) << asset;
        EXPECT_TRUE(
            log.Entries()[0].Message.starts_with("Could not load game settings, using the defaults: "))
            << asset;
    }
}

TEST(GameSettings, TheShippedAssetLoadsWithAPriceForEveryHint)
{
    Engine::Resources::SetRoot(WORDFRAME_GAME_ASSETS);
    const Engine::LogCapture log;
    const GameSettings settings = GameSettings::Load();
    // Reset before the checks, so a failure can't leave the game's assets as the root for other
    // tests.
    Engine::Resources::SetRoot("");
    // Nothing may be logged at any level, which rules out a silent fall back to the defaults: that
    // path logs an error.
    EXPECT_TRUE(log.Entries().empty());
    // A hint without a row throws in the lookup and fails the test; a free one fails the
    // comparison.
    for (const HintType hintType :
         {HintType::RemoveLetter, HintType::RevealRandomLetter, HintType::RevealWord})
        EXPECT_GT(settings.GetHintPrice(hintType), 0);
}

TEST(GameSettings, TheContentUrlOptionReplacesTheBaseOfTheFiveAddresses)
{
    // Only the master file address is given among those that the option changes. The other four
    // come from the defaults, so the test covers both sources.
    const SettingsAssetFolder folder(
        R"({"RemoteMasterFileUrl": "https://cdn.example.com/game/tarnisk/levels/max_level",
        "PrivacyPolicyUrl": "https://example.com/tarnisk/privacy"})");
    Engine::EngineSettings desktop;
    // The trailing slash is part of the option, and the expected results have no doubled slash
    // where the base meets the path.
    desktop.ContentUrl = "http://127.0.0.1:9123/";
    // Has to be in place before the settings are loaded, because the replacement is already
    // visible in what `Load` returns.
    Engine::EngineSettings::Use(desktop);
    const GameSettings settings = GameSettings::Load();
    // The engine settings are shared by the whole process, so the defaults are put back before
    // anything is checked.
    Engine::EngineSettings::Use({});
    EXPECT_EQ(settings.RemoteMasterFileUrl, "http://127.0.0.1:9123/tarnisk/levels/max_level");
    // The {0} placeholder has to survive the replacement, since only the part in front of the
    // game's own path is exchanged.
    EXPECT_EQ(settings.RemoteLevelDataUrlFormat, "http://127.0.0.1:9123/tarnisk/levels/data/{0}.json");
    EXPECT_EQ(settings.RemoteLevelPhotoUrlFormat, "http://127.0.0.1:9123/tarnisk/levels/img/{0}.jpg");
    EXPECT_EQ(settings.DailyChallengeDataUrlFormat,
              "http://127.0.0.1:9123/tarnisk/dailychallenge/data/{0}.json");
    EXPECT_EQ(settings.DailyChallengePhotoUrlFormat,
              "http://127.0.0.1:9123/tarnisk/dailychallenge/img/{0}.jpg");
    // The privacy policy is not game content and keeps its address.
    EXPECT_EQ(settings.PrivacyPolicyUrl, "https://example.com/tarnisk/privacy");
}

} // namespace
