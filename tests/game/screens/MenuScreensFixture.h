// MenuScreensFixture.h
// The game on a headless window with the real controllers, the main menu and the loading screen
// built by the scene's builders, stand-ins for the other screens and the popups, a content server
// on loopback and the fake wall clock.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/FakeClock.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "engine/sdl/SdlShell.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/DailyChallengeController.h"
#include "game/content/LevelRepository.h"
#include "game/content/RemoteContentController.h"
#include "game/media/LocalizationController.h"
#include "game/media/MediaController.h"
#include "game/rules/GameController.h"
#include "game/rules/TutorialController.h"
#include "game/scene/LevelLoadingScene.h"
#include "game/scene/MainMenuScene.h"
#include "game/screens/LevelLoadingScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/services/vantorel/GDPRManager.h"
#include "game/services/vantorel/VantorelManager.h"
#include "game/storage/GameRepository.h"
#include "game/storage/PreferenceGameStorage.h"
#include "game/ui/PopupController.h"
#include "game/ui/ScreenController.h"
#include "game/ui/Theme.h"
#include "game/ui/UIButton.h"
#include "game/views/UIController.h"
#include "tests/game/support/PlayedSounds.h"
#include "tests/game/ui/StandInViews.h"
#include "tests/support/HeadlessShell.h"
#include "tests/support/TempFolder.h"
#include "tools/content-server/ContentServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace MenuScreensTest
{

using Engine::DateTime;
using VantorelLab::PopupNames;
using VantorelLab::ScreenNames;

/** The packed levels of the game's assets: downloaded common levels follow them. */
constexpr int PackedLevels = 40;
/** A closed loopback port: every download fails at once. */
constexpr const char* Unreachable = "http://127.0.0.1:1";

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
    std::string BaseUrl = Unreachable;
    /** 3 h 4 min 5 s (and a half, so that a frame's step leaves the seconds shown) before midnight. */
    DateTime Clock = DateTime(2026, 3, 7, 20, 55, 54).Add(Engine::TimeSpan::FromSeconds(0.5));
    /** Days of the daily challenge, none for a fresh player. */
    VantorelLab::DailyChallengeInfo Daily;
};

/**
 * The scene of the game with a 540 x 960 window, the canvas at the reference 1080 x 1920. The
 * remote content controller checks the master file in the first frame; its other runs are left
 * to the test, which calls them as the controller's timers would.
 */
class MenuFixture final
{
public:
    explicit MenuFixture(const GameState& setup = {})
    {
        Engine::Resources::SetRoot(WORDFRAME_GAME_ASSETS);
        Engine::EngineSettings settings = EngineTests::HeadlessSettings(_data.Path(), 540, 960);
        settings.ClockStart = setup.Clock;
        _shell = Engine::SdlShell::Create(settings);
        if (!_shell)
            throw std::runtime_error("no headless shell");
        Engine::Preferences::Current().SetInt(Vantorel::GDPRManager::ConsentKey, 1);
        Build(setup);
        // The controllers start and the home screen shows; the screens, which the screen
        // controller activates then, start in the next frame.
        Frame(2);
    }
    ~MenuFixture()
    {
        App().Quit();
        _shell.reset();
        ::VantorelManager::Shutdown();
        Engine::Resources::SetRoot("");
    }
    MenuFixture(const MenuFixture&) = delete;
    MenuFixture& operator=(const MenuFixture&) = delete;

    Engine::Application& App() { return _shell->GetApplication(); }
    Engine::FakeClock& Clock() { return *App().GetFakeClock(); }
    void Frame(int count = 1) { App().RunFrames(count); }

    /** Runs frames until `done`, or fails after about twenty seconds of real time. */
    void RunUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline)
        {
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        ASSERT_TRUE(done());
    }
    /** The master file check of the first frame, over when the server's maximum is known. */
    void FetchMasterFile(int expected)
    {
        RunUntil([&] { return Remote->GetMaxRemoteLevel() == expected; });
    }

    /** A finger down and up on the middle of `object`'s rectangle, after a frame has laid it out. */
    void Tap(const Engine::GameObject& object)
    {
        Frame();
        const Engine::Rect area =
            static_cast<const Engine::RectTransform&>(object.GetTransform()).WorldRect();
        const Engine::Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};
        auto& input = App().GetService<Engine::Input>();
        input.FeedTouch(0, Engine::TouchPhase::Began, centre);
        input.FeedTouch(0, Engine::TouchPhase::Ended, centre);
        Frame();
    }
    void PressBack()
    {
        App().GetService<Engine::Input>().FeedBackKey();
        Frame();
    }
    std::vector<std::string> TakeSounds() { return GameTests::TakeSounds(App()); }
    std::optional<ScreenNames> Current() const { return Screens->CurrentScreenId(); }
    /** The text a localized text shows now. */
    static const std::string& Shown(const Engine::Localize& localize)
    {
        return localize.GetGameObject().GetComponent<Engine::Text>()->GetText();
    }
    /** Lets the running switch settle, then saves the frame where a person can look at it. */
    void SaveFrame(const std::string& name)
    {
        Frame(60);
        std::filesystem::create_directories(WORDFRAME_FRAMES_DIR);
        EXPECT_TRUE(_shell->SaveFrame((std::filesystem::path(WORDFRAME_FRAMES_DIR) / name).string()));
    }

    VantorelLab::GameController* Game = nullptr;
    VantorelLab::RemoteContentController* Remote = nullptr;
    VantorelLab::DailyChallengeController* Daily = nullptr;
    VantorelLab::ScreenController* Screens = nullptr;
    VantorelLab::PopupController* Popups = nullptr;
    VantorelLab::MainMenuScreen* Menu = nullptr;
    VantorelLab::LevelLoadingScreen* Loading = nullptr;
    std::map<PopupNames, GameTests::TestPopup*> PopupStands;

private:
    Engine::GameObject& AddCanvas(const std::string& name, int sortOrder)
    {
        Engine::GameObject& root =
            App().GetScene().CreateObject(name, std::make_unique<Engine::RectTransform>(), nullptr);
        root.AddComponent<Engine::Canvas>().SetSortOrder(sortOrder);
        root.AddComponent<Engine::CanvasScaler>().SetReferenceResolution({1080, 1920});
        return root;
    }
    Engine::RectTransform& AddStretched(const std::string& name, Engine::GameObject& parent)
    {
        return Engine::CreateUIObject(App().GetScene(), name, &parent.GetTransform(),
                                      Engine::RectPlacement::Stretched());
    }

    void Build(const GameState& setup)
    {
        Engine::Scene& scene = App().GetScene();
        scene.CreateObject("Localization").AddComponent<VantorelLab::LocalizationController>("en");
        scene.CreateObject("Media").AddComponent<VantorelLab::MediaController>();
        VantorelLab::GameSave save;
        save.CurrentLevelNumber = setup.CurrentLevelNumber;
        save.Coins = setup.Coins;
        VantorelLab::GameRepository(std::make_unique<VantorelLab::PreferenceGameStorage>()).SetGameSave(save);

        Engine::GameObject& screens = AddCanvas("ScreensCanvas", 0);
        Engine::GameObject& popups = AddCanvas("PopupsCanvas", 1);
        auto& canvas = *screens.GetComponent<Engine::Canvas>();
        Menu = &VantorelLab::BuildMainMenuScreen(AddStretched("MainMenu", screens), canvas,
                                                 VantorelLab::Theme::Game());
        Loading = &VantorelLab::BuildLevelLoadingScreen(AddStretched("LevelLoading", screens), canvas,
                                                        VantorelLab::Theme::Game());
        std::vector<VantorelLab::Screen*> screenList{Menu, Loading};
        for (const ScreenNames id : {ScreenNames::Game, ScreenNames::LevelCompleted})
        {
            Engine::RectTransform& rect = AddStretched(VantorelLab::ToString(id), screens);
            auto& stand = rect.GetGameObject().AddComponent<GameTests::TestScreen>(id);
            stand.SetReferences(nullptr, &rect, &canvas);
            screenList.push_back(&stand);
        }
        std::vector<VantorelLab::Popup*> popupList;
        for (const PopupNames id :
             {PopupNames::Message, PopupNames::ExitGame, PopupNames::Settings, PopupNames::WatchAd})
        {
            Engine::RectTransform& rect = AddStretched(VantorelLab::ToString(id), popups);
            auto& popup = rect.GetGameObject().AddComponent<GameTests::TestPopup>(id);
            popup.Background = &rect.GetGameObject().AddComponent<Engine::Image>();
            popup.Background->SetColor({0, 0, 0, 0});
            popup.UIContainer =
                &Engine::CreateUIObject(scene, "Panel", &rect, Engine::RectPlacement::Centred({800, 600}));
            PopupStands[id] = &popup;
            popupList.push_back(&popup);
        }

        Remote = &scene.CreateObject("RemoteContent").AddComponent<VantorelLab::RemoteContentController>();
        for (int32_t* delay : {&Remote->DownloadNewCommonLevelsInitialDelaySeconds,
                               &Remote->DownloadNewDailyChallengeLevelsInitialDelaySeconds,
                               &Remote->CheckNewLevelsInitialDelaySeconds})
            *delay = 1000000;
        Engine::GameObject& game = scene.CreateObject("Game");
        game.SetActive(false);
        Game = &game.AddComponent<VantorelLab::GameController>();
        Game->GameSettings = VantorelLab::GameSettings::Load();
        Game->GameSettings.UseContentBaseUrl(setup.BaseUrl);
        game.SetActive(true);
        Daily = &scene.CreateObject("Daily").AddComponent<VantorelLab::DailyChallengeController>();
        Daily->DailyChallengeInfo = setup.Daily;
        auto& ui = scene.CreateObject("UIController").AddComponent<VantorelLab::UIController>();
        ui.MainMenuScreen = Menu;
        Popups = &scene.CreateObject("Popups").AddComponent<VantorelLab::PopupController>(popupList);
        Screens = &scene.CreateObject("Screens").AddComponent<VantorelLab::ScreenController>();
        Screens->HomeScreenId = ScreenNames::MainMenu;
        Screens->Screens = screenList;
        scene.CreateObject("Tutorial").AddComponent<VantorelLab::TutorialController>();
    }

    EngineTests::TempFolder _data;
    std::unique_ptr<Engine::SdlShell> _shell;
};

} // namespace MenuScreensTest
