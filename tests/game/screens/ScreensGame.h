// ScreensGame.h
// The screens' tests' runs of the game: a player's save, the settings these tests price their
// rewards with, a content server on loopback to download from, and the level they play.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/DailyChallengeController.h"
#include "game/content/LevelRepository.h"
#include "game/content/RemoteContentController.h"
#include "game/level/Level.h"
#include "game/media/MediaController.h"
#include "game/rules/GameController.h"
#include "game/rules/GameSettings.h"
#include "game/rules/TutorialController.h"
#include "game/screens/CollectVideoRewardPopup.h"
#include "game/screens/ExitGamePopup.h"
#include "game/screens/HintsShowcasePopup.h"
#include "game/screens/LevelCompletedScreen.h"
#include "game/screens/LevelLoadingScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/SettingsPopup.h"
#include "game/screens/WatchAdPopup.h"
#include "game/services/vantorel/Settings.h"
#include "game/services/vantorel/VantorelManager.h"
#include "game/storage/GameRepository.h"
#include "game/storage/PreferenceGameStorage.h"
#include "game/ui/PopupController.h"
#include "game/ui/ScreenController.h"
#include "game/ui/UIButton.h"
#include "game/views/GameScreen.h"
#include "game/views/UIController.h"
#include "tests/game/support/TestGame.h"
#include "tests/support/TempFolder.h"
#include "tools/content-server/ContentServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace ScreensTest
{

using Engine::DateTime;
using GameTests::TestGame;
using GameTests::Unreachable;
using VantorelLab::Level;
using VantorelLab::PopupNames;
using VantorelLab::ScreenNames;

/** The packed levels of the game's assets: downloaded common levels follow them. */
constexpr int PackedLevels = 40;

/** Eight words: with five coins a word the level pays 40. */
inline const std::string EightWords = R"({"number": 4, "languages": [{"code": "en", "words": [
    {"value": "SUN", "letters": "SUNX"}, {"value": "SEA", "letters": "SEAX"},
    {"value": "SAND", "letters": "SANDX"}, {"value": "WAVE", "letters": "WAVEX"},
    {"value": "SHELL", "letters": "SHELLX"}, {"value": "BOAT", "letters": "BOATX"},
    {"value": "GULL", "letters": "GULLX"}, {"value": "TIDE", "letters": "TIDEX"}]}]})";

/** The settings asset of these tests: five coins a word and no letters revealed in advance. */
inline VantorelLab::GameSettings ScreensSettings()
{
    std::ifstream file(WORDFRAME_SCREENS_SETTINGS);
    std::stringstream text;
    text << file.rdbuf();
    return VantorelLab::GameSettings::FromJson(text.str());
}

/**
 * A player who has given consent and stands on `currentLevelNumber` of the packed common levels
 * (1 is the tutorial level, which the start plays; past it the start shows the main menu), with
 * the settings of these tests.
 */
inline GameTests::TestGameOptions ScreensOptions(int32_t currentLevelNumber = 5)
{
    return {.Consented = true,
            .Prepare =
                [currentLevelNumber](Engine::IPreferenceStore& store) {
                    store.SetInt(VantorelLab::GameRepository::CurrentLevelNumberKey, currentLevelNumber);
                },
            .Scene = {.Game = ScreensSettings()}};
}

/** A content server's tree on disk, served on a free loopback port for as long as it lives. */
class ContentServer final
{
public:
    ContentServer() : _server(_folder.Path(), false)
    {
        _port = _server.Bind("127.0.0.1", 0).value_or(0);
        _thread = std::thread([this] { _server.Listen(); });
    }
    ~ContentServer()
    {
        _server.Stop();
        _thread.join();
    }
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

    void SetMaxLevel(int maxLevel) const
    {
        Write("tarnisk/levels/max_level", std::to_string(maxLevel) + "\n");
    }
    /** Common level `n`, with the words and photo of the content sources' first remote level. */
    void AddCommonLevel(int n) const
    {
        Copy("levels/41.json", "tarnisk/levels/data/" + std::to_string(n) + ".json");
        Copy("levels/photos/41.jpg", "tarnisk/levels/img/" + std::to_string(n) + ".jpg");
    }
    void AddDailyLevel(DateTime day) const
    {
        const std::string key = VantorelLab::LevelRepository::GetDailyChallengeDownloadKey(day);
        Copy("daily/aqueduct.json", "tarnisk/dailychallenge/data/" + key + ".json");
        Copy("daily/photos/aqueduct.jpg", "tarnisk/dailychallenge/img/" + key + ".jpg");
    }

private:
    void Write(const std::string& path, const std::string& content) const
    {
        const std::filesystem::path target = _folder / path;
        std::filesystem::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary) << content;
    }
    void Copy(const std::string& source, const std::string& path) const
    {
        Write(path, *Engine::Files::ReadAllText(std::string(WORDFRAME_SOURCE_DIR "/content-src/") + source));
    }

    EngineTests::TempFolder _folder;
    Tools::ContentServer _server;
    int _port = 0;
    std::thread _thread;
};

struct GameState
{
    int CurrentLevelNumber = 12;
    int Coins = 250;
    std::string BaseUrl = GameTests::Unreachable;
    /** 3 h 4 min 5 s (and a half, so that a frame's step leaves the seconds shown) before midnight. */
    DateTime Clock = DateTime(2026, 3, 7, 20, 55, 54).Add(Engine::TimeSpan::FromSeconds(0.5));
    /** Days of the daily challenge, none for a fresh player. */
    VantorelLab::DailyChallengeInfo Daily;
};

/**
 * A player in `setup`'s state, with the packed settings, on the menus. The remote content
 * controller checks the master file in the first frame; its other runs are left to the test,
 * which calls them as the controller's timers would.
 */
inline GameTests::TestGameOptions MenuOptions(const GameState& setup = {})
{
    return {.Clock = setup.Clock,
            .ContentUrl = setup.BaseUrl,
            .Consented = true,
            .Prepare =
                [setup](Engine::IPreferenceStore&) {
                    VantorelLab::GameSave save;
                    save.CurrentLevelNumber = setup.CurrentLevelNumber;
                    save.Coins = setup.Coins;
                    VantorelLab::GameRepository(std::make_unique<VantorelLab::PreferenceGameStorage>())
                        .SetGameSave(save);
                },
            .BeforeStart =
                [setup](VantorelLab::GameSceneObjects& scene) {
                    for (int32_t* delay : {&scene.Remote->DownloadNewCommonLevelsInitialDelaySeconds,
                                           &scene.Remote->DownloadNewDailyChallengeLevelsInitialDelaySeconds,
                                           &scene.Remote->CheckNewLevelsInitialDelaySeconds})
                        *delay = 1000000;
                    scene.Daily->DailyChallengeInfo = setup.Daily;
                }};
}

/** Lets the running switch settle, then saves the frame where a person can look at it. */
inline void SettleAndSave(TestGame& game, const std::string& name)
{
    game.Frame(60);
    EXPECT_TRUE(game.SaveFrame(name));
}

} // namespace ScreensTest
