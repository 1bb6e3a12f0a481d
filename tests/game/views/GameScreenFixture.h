// GameScreenFixture.h
// The game on a headless window with the real game screen and view coordinator, built by the
// scene's builders, beside stand-in screens and popups: rules calls reach the views through the
// coordinator, as in the game.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "engine/sdl/SdlShell.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "game/level/Level.h"
#include "game/level/LevelData.h"
#include "game/media/LocalizationController.h"
#include "game/media/MediaController.h"
#include "game/rules/GameController.h"
#include "game/rules/TutorialController.h"
#include "game/scene/GameScreenScene.h"
#include "game/services/vantorel/GDPRManager.h"
#include "game/services/vantorel/Settings.h"
#include "game/services/vantorel/VantorelManager.h"
#include "game/ui/PopupController.h"
#include "game/ui/ScreenController.h"
#include "game/views/DedicatedKeyboard.h"
#include "game/views/GameScreen.h"
#include "game/views/KeyboardLetterItem.h"
#include "game/views/UIController.h"
#include "game/views/ViewStyle.h"
#include "game/views/WordBoard.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/engine/sdl/HeadlessShell.h"
#include "tests/game/support/PlayedSounds.h"
#include "tests/game/ui/StandInViews.h"
#include "tests/game/views/ViewsScene.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace GameScreenTest
{

using VantorelLab::GameScreen;
using VantorelLab::KeyboardLetter;
using VantorelLab::Level;
using VantorelLab::PopupNames;
using VantorelLab::ScreenNames;
using VantorelLab::Word;

/**
 * A new player's game on a `width` x `height` headless window, its canvas at the reference
 * 1080 x 1920. With `tutorial`, the screen controller's start plays the packed tutorial level;
 * without it the game opens on the main menu stand-in and a test plays its own levels.
 */
class GameScreenFixture final
{
public:
    explicit GameScreenFixture(bool tutorial = false, int width = 540, int height = 960)
    {
        Engine::Resources::SetRoot(WORDFRAME_GAME_ASSETS);
        _shell = Engine::SdlShell::Create(EngineTests::HeadlessSettings(_data.Path(), width, height));
        if (!_shell)
            throw std::runtime_error("no headless shell");
        Engine::Random::Seed(7);
        Engine::Preferences::Current().SetInt(Vantorel::GDPRManager::ConsentKey, 1);
        Build(tutorial);
        Frame(); // the screen controller's start
    }
    ~GameScreenFixture()
    {
        App().Quit();
        _shell.reset();
        VantorelManager::Shutdown();
        Engine::Resources::SetRoot("");
    }
    GameScreenFixture(const GameScreenFixture&) = delete;
    GameScreenFixture& operator=(const GameScreenFixture&) = delete;

    Engine::Application& App() { return _shell->GetApplication(); }
    Engine::SdlShell& Shell() { return *_shell; }
    Engine::FakeClock& Clock() { return *App().GetFakeClock(); }
    void Frame(int count = 1) { App().RunFrames(count); }
    void Seconds(double seconds) { App().AdvanceSeconds(seconds); }

    /** Plays `contents` (as a daily challenge, if asked) as the game controller does and waits out the advert
     * that comes with it. */
    Level& Play(const std::string& contents, bool dailyChallenge = false)
    {
        auto data = VantorelLab::LevelData::FromResources(contents);
        data->IsDailyChallenge = dailyChallenge;
        if (dailyChallenge)
            data->DailyChallengeKey = "20260101";
        _levels.push_back(std::make_unique<Level>(std::move(data)));
        Level& level = *_levels.back();
        Game->PlayLevel(&level);
        Seconds(Vantorel::Settings::Get().interstitialSeconds + 0.1);
        return level;
    }
    /** A finger down and up on the middle of `rect`, after a frame has laid it out. */
    void Tap(const Engine::RectTransform& rect)
    {
        Frame();
        const Engine::Rect area = rect.WorldRect();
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
    /** The sounds played since the last call, by name. */
    std::vector<std::string> TakeSounds() { return GameTests::TakeSounds(App()); }
    /** The key that draws `letter`. */
    VantorelLab::KeyboardLetterItem& KeyOf(const KeyboardLetter& letter) const
    {
        for (VantorelLab::KeyboardLetterItem* key : Screen->DedicatedKeyboard->KeyboardLetterItems)
            if (key->KeyboardLetter == &letter)
                return *key;
        throw std::logic_error("no key draws the letter");
    }
    Word& WordAt(size_t index) const { return Game->CurrentLevel->CurrentProgress()->Words.at(index); }
    /** Where saved frames stay for a person to look at. */
    static std::string FramePath(const std::string& name)
    {
        std::filesystem::create_directories(WORDFRAME_FRAMES_DIR);
        return (std::filesystem::path(WORDFRAME_FRAMES_DIR) / name).string();
    }

    VantorelLab::ViewStyle Style;
    VantorelLab::GameController* Game = nullptr;
    VantorelLab::TutorialController* Tutorial = nullptr;
    VantorelLab::ScreenController* Screens = nullptr;
    VantorelLab::PopupController* Popups = nullptr;
    VantorelLab::UIController* UI = nullptr;
    GameScreen* Screen = nullptr;
    GameTests::TestScreen* MainMenu = nullptr;
    GameTests::TestPopup* Showcase = nullptr;
    Engine::Transform* Effects = nullptr;
    Engine::Transform* CoinIcon = nullptr;
    Engine::Transform* CompletedVfxParent = nullptr;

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

    void Build(bool tutorial)
    {
        Engine::Scene& scene = App().GetScene();
        scene.CreateObject("Localization").AddComponent<VantorelLab::LocalizationController>("en");
        scene.CreateObject("Media").AddComponent<VantorelLab::MediaController>();
        Engine::GameObject& screens = AddCanvas("ScreensCanvas", 0);
        Engine::GameObject& popups = AddCanvas("PopupsCanvas", 1);
        Engine::GameObject& zoom = AddCanvas("ZoomCanvas", 2);
        Engine::GameObject& effects = AddCanvas("EffectsCanvas", 3);
        Effects = &effects.GetTransform();

        Engine::RectTransform& gameRect = AddStretched("GameScreen", screens);
        const VantorelLab::GameScreenObjects objects = VantorelLab::BuildGameScreen(
            gameRect, *screens.GetComponent<Engine::Canvas>(), *screens.GetComponent<Engine::CanvasScaler>(),
            zoom.GetTransform(), Style);
        Screen = &objects.Screen;
        CoinIcon = &objects.CoinIcon;
        std::vector<VantorelLab::Screen*> screenList{Screen};
        for (const ScreenNames id : {ScreenNames::MainMenu, ScreenNames::LevelCompleted})
        {
            Engine::RectTransform& rect = AddStretched(VantorelLab::ToString(id), screens);
            auto& stand = rect.GetGameObject().AddComponent<GameTests::TestScreen>(id);
            stand.SetReferences(nullptr, &rect, screens.GetComponent<Engine::Canvas>());
            if (id == ScreenNames::MainMenu)
                MainMenu = &stand;
            else
                CompletedVfxParent = &rect;
            screenList.push_back(&stand);
        }
        std::vector<VantorelLab::Popup*> popupList;
        for (const PopupNames id : {PopupNames::HintsShowcase, PopupNames::WatchAd})
        {
            Engine::RectTransform& rect = AddStretched(VantorelLab::ToString(id), popups);
            auto& popup = rect.GetGameObject().AddComponent<GameTests::TestPopup>(id);
            popup.Background = &AddStretched("Background", rect.GetGameObject())
                                    .GetGameObject()
                                    .AddComponent<Engine::Image>();
            popup.Background->SetColor({0, 0, 0, 0});
            popup.UIContainer =
                &Engine::CreateUIObject(scene, "Panel", &rect, Engine::RectPlacement::Centred({800, 600}));
            if (id == PopupNames::HintsShowcase)
                Showcase = &popup;
            popupList.push_back(&popup);
        }

        Engine::GameObject& game = scene.CreateObject("Game");
        game.SetActive(false);
        Game = &game.AddComponent<VantorelLab::GameController>();
        Game->GameSettings = ViewsTest::ViewsSettings(tutorial);
        game.SetActive(true);
        UI = &VantorelLab::BuildViewCoordinator(objects, *Effects, *CompletedVfxParent);
        Popups = &scene.CreateObject("Popups").AddComponent<VantorelLab::PopupController>(popupList);
        Screens = &scene.CreateObject("Screens").AddComponent<VantorelLab::ScreenController>();
        Screens->HomeScreenId = ScreenNames::MainMenu;
        Screens->Screens = screenList;
        Tutorial = &scene.CreateObject("Tutorial").AddComponent<VantorelLab::TutorialController>();
        if (!tutorial)
            Game->GameSave.CurrentLevelNumber = 5; // past the tutorial: the start shows the main menu
    }

    EngineTests::TempFolder _data;
    std::unique_ptr<Engine::SdlShell> _shell;
    std::vector<std::unique_ptr<Level>> _levels;
};

} // namespace GameScreenTest
