// ScreensFixture.h
// The game on a headless window with the real game screen, level completed screen, six popups and
// controllers, built by the scene's builders, with the settings of these tests and a main menu
// stand-in that records being asked for.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/level/Level.h"
#include "game/media/LocalizationController.h"
#include "game/media/MediaController.h"
#include "game/rules/GameController.h"
#include "game/rules/TutorialController.h"
#include "game/scene/GameScreenScene.h"
#include "game/scene/LevelCompletedScene.h"
#include "game/scene/PopupsScene.h"
#include "game/screens/CollectVideoRewardPopup.h"
#include "game/screens/ExitGamePopup.h"
#include "game/screens/HintsShowcasePopup.h"
#include "game/screens/LevelCompletedScreen.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/SettingsPopup.h"
#include "game/screens/WatchAdPopup.h"
#include "game/storage/GameRepository.h"
#include "game/ui/PopupController.h"
#include "game/ui/ScreenController.h"
#include "game/ui/Theme.h"
#include "game/views/GameScreen.h"
#include "game/views/UIController.h"
#include "tests/game/ui/StandInViews.h"
#include "tests/game/views/HeadlessGame.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace ScreensTest
{

using VantorelLab::Level;
using VantorelLab::PopupNames;
using VantorelLab::ScreenNames;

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
 * A game whose player stands on `currentLevelNumber` of the packed common levels (1 is the
 * tutorial level, which the start plays; past it the start shows the main menu stand-in), on a
 * 540 x 960 headless window with the canvas at the reference 1080 x 1920.
 */
class ScreensFixture final : public ViewsTest::HeadlessGame
{
public:
    explicit ScreensFixture(int32_t currentLevelNumber = 5) : HeadlessGame(540, 960)
    {
        Engine::AppInfo::SetUrlOpener([this](const std::string& url) {
            OpenedUrls.push_back(url);
            return true;
        });
        Build(currentLevelNumber);
        Frame(); // the screen controller's start
    }
    ~ScreensFixture() { Engine::AppInfo::SetUrlOpener(nullptr); }

    /** Spells every word of the level being played on its keys, in order. */
    void SolveLevel()
    {
        while (VantorelLab::Word* word = Game->CurrentLevel->GetSelectedWord())
        {
            for (const char16_t letter : word->Value)
                Game->OnKeyboardLetterClick(FreeKey(*word, letter));
        }
    }
    /** Solves `contents` and waits until the level completed screen has just been shown. */
    Level& Complete(const std::string& contents, bool dailyChallenge = false)
    {
        Level& level = Play(contents, dailyChallenge);
        SolveLevel();
        while (Screens->CurrentScreenId() != ScreenNames::LevelCompleted)
            Frame();
        return level;
    }
    /** Where saved frames stay for a person to look at. */
    static std::string FramePath(const std::string& name)
    {
        std::filesystem::create_directories(WORDFRAME_FRAMES_DIR);
        return (std::filesystem::path(WORDFRAME_FRAMES_DIR) / name).string();
    }
    /** The pooled coins that fly now. */
    int FlyingCoins() const
    {
        int flying = 0;
        for (const Engine::GameObject* coin : UI->AnimatedCoinsPool)
            flying += coin->ActiveSelf() ? 1 : 0;
        return flying;
    }

    VantorelLab::Theme Style;
    VantorelLab::TutorialController* Tutorial = nullptr;
    VantorelLab::ScreenController* Screens = nullptr;
    VantorelLab::PopupController* Popups = nullptr;
    VantorelLab::UIController* UI = nullptr;
    VantorelLab::GameScreen* GameScreen = nullptr;
    VantorelLab::LevelCompletedScreen* Completed = nullptr;
    GameTests::TestScreen* MainMenu = nullptr;
    VantorelLab::SettingsPopup* Settings = nullptr;
    VantorelLab::WatchAdPopup* WatchAd = nullptr;
    VantorelLab::CollectVideoRewardPopup* Collect = nullptr;
    VantorelLab::MessagePopup* Message = nullptr;
    VantorelLab::HintsShowcasePopup* Showcase = nullptr;
    VantorelLab::ExitGamePopup* ExitGame = nullptr;
    std::vector<std::string> OpenedUrls;

private:
    void Build(int32_t currentLevelNumber)
    {
        Engine::Scene& scene = App().GetScene();
        scene.CreateObject("Localization").AddComponent<VantorelLab::LocalizationController>("en");
        scene.CreateObject("Media").AddComponent<VantorelLab::MediaController>();
        Engine::GameObject& screens = AddCanvas("ScreensCanvas", 0);
        Engine::GameObject& popups = AddCanvas("PopupsCanvas", 1);
        Engine::GameObject& zoom = AddCanvas("ZoomCanvas", 2);
        Engine::GameObject& effects = AddCanvas("EffectsCanvas", 3);
        auto& canvas = *screens.GetComponent<Engine::Canvas>();

        const VantorelLab::GameScreenObjects objects = VantorelLab::BuildGameScreen(
            AddStretched("GameScreen", screens), canvas, *screens.GetComponent<Engine::CanvasScaler>(),
            zoom.GetTransform(), Style);
        GameScreen = &objects.Screen;
        Engine::RectTransform& completedRect = AddStretched("LevelCompletedScreen", screens);
        const VantorelLab::LevelCompletedObjects completed = VantorelLab::BuildLevelCompletedScreen(
            completedRect, canvas, *GameScreen->WordBoardContainer, Style);
        Completed = &completed.Screen;
        Engine::RectTransform& menuRect = AddStretched("MainMenu", screens);
        MainMenu = &menuRect.GetGameObject().AddComponent<GameTests::TestScreen>(ScreenNames::MainMenu);
        MainMenu->SetReferences(nullptr, &menuRect, &canvas);

        Settings = &VantorelLab::BuildSettingsPopup(AddStretched("SettingsPopup", popups), Style);
        WatchAd = &VantorelLab::BuildWatchAdPopup(AddStretched("WatchAdPopup", popups), Style);
        Collect = &VantorelLab::BuildCollectVideoRewardPopup(AddStretched("CollectVideoRewardPopup", popups),
                                                             Style);
        Message = &VantorelLab::BuildMessagePopup(AddStretched("MessagePopup", popups), Style);
        Showcase = &VantorelLab::BuildHintsShowcasePopup(AddStretched("HintsShowcasePopup", popups),
                                                         *GameScreen, Style);
        ExitGame = &VantorelLab::BuildExitGamePopup(AddStretched("ExitGamePopup", popups), Style);

        // Saved before the game controller wakes, so that it takes that level as the player's.
        Engine::Preferences::Current().SetInt(VantorelLab::GameRepository::CurrentLevelNumberKey,
                                              currentLevelNumber);
        Engine::GameObject& game = scene.CreateObject("Game");
        game.SetActive(false);
        Game = &game.AddComponent<VantorelLab::GameController>();
        Game->GameSettings = ScreensSettings();
        game.SetActive(true);
        UI = &VantorelLab::BuildViewCoordinator(objects, effects.GetTransform(),
                                                completed.LevelCompletedVfxParent, Style);
        Popups = &scene.CreateObject("Popups").AddComponent<VantorelLab::PopupController>(
            std::vector<VantorelLab::Popup*>{Settings, WatchAd, Collect, Message, Showcase, ExitGame});
        Screens = &scene.CreateObject("Screens").AddComponent<VantorelLab::ScreenController>();
        Screens->HomeScreenId = ScreenNames::MainMenu;
        Screens->Screens = {GameScreen, Completed, MainMenu};
        Tutorial = &scene.CreateObject("Tutorial").AddComponent<VantorelLab::TutorialController>();
    }
};

} // namespace ScreensTest
