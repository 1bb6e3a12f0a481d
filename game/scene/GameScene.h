// GameScene.h
// Builds the whole game's scene in its start-up order: the one that the executable and the tests share.
#pragma once

#include "game/rules/GameSettings.h"

#include <optional>
#include <string>

namespace Engine
{
class Scene;
}

namespace VantorelLab
{

class CollectVideoRewardPopup;
class DailyChallengeController;
class ExitGamePopup;
class GameController;
class GameScreen;
class HintsShowcasePopup;
class LevelCompletedScreen;
class LevelLoadingScreen;
class LocalizationController;
class MainMenuScreen;
class MediaController;
class MessagePopup;
class PopupController;
class RemoteContentController;
class ScreenController;
class SettingsPopup;
class TutorialController;
class UIController;
class WatchAdPopup;

/**
 * The scene's own settings, the few that differ between a shipped build and a test. The stand-ins
 * of a desktop or test run (clock, headless backend, data folder and store, content address, seed)
 * are the engine's settings, under which the application the scene is built into started.
 */
struct GameSceneSettings
{
    /** The language controller's `ForceLanguageCode`: empty lets the device choose. */
    std::string ForceLanguageCode{};
    /** The settings the game controller wakes with (with the engine's content address, if any); none: the
     * packed asset's. */
    std::optional<GameSettings> Game{};
    /**
     * Off: the controllers alone (language, content, rules, daily challenge, media), built as in
     * the whole scene, without canvases, screens, popups, the tutorial or the desktop's typing.
     */
    bool Interface = true;
};

/** What `BuildGameScene` built; the interface's parts are null when it was left out. */
struct GameSceneObjects
{
    LocalizationController* Localization = nullptr;
    RemoteContentController* Remote = nullptr;
    GameController* Game = nullptr;
    DailyChallengeController* Daily = nullptr;
    MediaController* Media = nullptr;

    ScreenController* Screens = nullptr;
    PopupController* Popups = nullptr;
    TutorialController* Tutorial = nullptr;
    UIController* UI = nullptr;
    MainMenuScreen* MainMenu = nullptr;
    VantorelLab::GameScreen* GameScreen = nullptr;
    LevelCompletedScreen* Completed = nullptr;
    LevelLoadingScreen* Loading = nullptr;
    SettingsPopup* Settings = nullptr;
    WatchAdPopup* WatchAd = nullptr;
    CollectVideoRewardPopup* Collect = nullptr;
    MessagePopup* Message = nullptr;
    HintsShowcasePopup* Showcase = nullptr;
    ExitGamePopup* ExitGame = nullptr;
};

/**
 * Builds every object, component and reference of the game into `scene`, which must be empty, in
 * the order the controllers need each other when they wake: the language controller first when it
 * forces a language (the save is read under that language's keys), the remote content controller
 * before the game controller (the catalogue reads its stored maxima), the tutorial after the game
 * controller. The first frame then runs the start calls: the download hooks, the first screen,
 * the content timers, the music and the menus' registrations.
 */
GameSceneObjects BuildGameScene(Engine::Scene& scene, const GameSceneSettings& settings = {});

} // namespace VantorelLab
