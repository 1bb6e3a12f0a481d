// GameScene.cpp
// The game's scene: controllers, canvases, screens, popups and the desktop's typing, in start-up order.
#include "game/scene/GameScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/EngineSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "game/content/DailyChallengeController.h"
#include "game/content/RemoteContentController.h"
#include "game/media/LocalizationController.h"
#include "game/media/MediaController.h"
#include "game/rules/GameController.h"
#include "game/rules/GameSettings.h"
#include "game/rules/TutorialController.h"
#include "game/scene/GameScreenScene.h"
#include "game/scene/LevelCompletedScene.h"
#include "game/scene/LevelLoadingScene.h"
#include "game/scene/MainMenuScene.h"
#include "game/scene/PopupsScene.h"
#include "game/screens/CollectVideoRewardPopup.h"
#include "game/screens/ExitGamePopup.h"
#include "game/screens/HintsShowcasePopup.h"
#include "game/screens/LevelCompletedScreen.h"
#include "game/screens/LevelLoadingScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/SettingsPopup.h"
#include "game/screens/WatchAdPopup.h"
#include "game/ui/FPSDisplay.h"
#include "game/ui/PopupController.h"
#include "game/ui/ScreenController.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"
#include "game/views/GameScreen.h"
#include "game/views/PhysicalKeyboard.h"
#include "game/views/UIController.h"

#include <memory>
#include <string>
#include <vector>

namespace VantorelLab
{

namespace
{

// A portrait phone's canvas. It always holds the whole reference, growing in width or in height
// to fill the display: the screens budget their rows in 1,080 units across and 1,920 down, a taller
// phone gives the game screen's board more room, and a wider display shows the screens in a
// centred column of the reference width.
constexpr Engine::Vector2 ReferenceResolution{1080, 1920};

// Sort orders of the game's canvases, lowest drawn first. The consent popup, the stand-in advert
// and the frame-rate overlay make canvases of their own above all of these.
constexpr int ScreensSortOrder = 0;
constexpr int PopupsSortOrder = 10;
constexpr int ZoomSortOrder = 20;
constexpr int EffectsSortOrder = 30;

Engine::GameObject& AddController(Engine::Scene& scene, const std::string& name)
{
    return scene.CreateObject(name);
}

Engine::GameObject& AddCanvas(Engine::Scene& scene, const std::string& name, int sortOrder)
{
    Engine::GameObject& root = scene.CreateObject(name, std::make_unique<Engine::RectTransform>(), nullptr);
    root.AddComponent<Engine::Canvas>().SetSortOrder(sortOrder);
    auto& scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler.SetReferenceResolution(ReferenceResolution);
    scaler.SetExpands(true);
    return root;
}

void AddLocalizationController(Engine::Scene& scene, const GameSceneSettings& settings)
{
    AddController(scene, "LocalizationController")
        .AddComponent<LocalizationController>(settings.ForceLanguageCode);
}

Engine::RectTransform& AddFullScreen(Engine::Scene& scene, const std::string& name,
                                     Engine::GameObject& canvas)
{
    return Engine::CreateUIObject(scene, name, &canvas.GetTransform(), Engine::RectPlacement::Stretched());
}

/** The four screens on the screens' canvas, the coordinator between them and the rules, the six popups. */
struct Interface
{
    std::vector<Screen*> Screens;
    std::vector<Popup*> Popups;
    GameScreen* Game = nullptr;
};

Interface BuildInterface(Engine::Scene& scene, Engine::GameObject& screensCanvas,
                         Engine::GameObject& popupsCanvas, Engine::GameObject& zoomCanvas,
                         Engine::GameObject& effectsCanvas)
{
    auto& canvas = *screensCanvas.GetComponent<Engine::Canvas>();
    auto& scaler = *screensCanvas.GetComponent<Engine::CanvasScaler>();
    const Theme& theme = Theme::Game();
    // Beside the screens' column and under the display's cut-outs, the backdrop goes on.
    Widgets(theme).AddBackdrop(AddFullScreen(scene, "Backdrop", screensCanvas));
    const GameScreenObjects game = BuildGameScreen(AddFullScreen(scene, "GameScreen", screensCanvas), canvas,
                                                   scaler, zoomCanvas.GetTransform(), theme);
    // The completed level keeps the game screen's board in view: it borrows the board's container.
    const LevelCompletedObjects completed =
        BuildLevelCompletedScreen(AddFullScreen(scene, "LevelCompletedScreen", screensCanvas), canvas,
                                  *game.Screen.WordBoardContainer, theme);
    MainMenuScreen& mainMenu =
        BuildMainMenuScreen(AddFullScreen(scene, "MainMenuScreen", screensCanvas), canvas, theme);
    LevelLoadingScreen& loading =
        BuildLevelLoadingScreen(AddFullScreen(scene, "LevelLoadingScreen", screensCanvas), canvas, theme);
    UIController& coordinator =
        BuildViewCoordinator(game, effectsCanvas.GetTransform(), completed.LevelCompletedVfxParent, theme);
    coordinator.MainMenuScreen = &mainMenu;

    Interface built;
    built.Game = &game.Screen;
    built.Screens = {&mainMenu, &game.Screen, &completed.Screen, &loading};
    // Headers and bottom rows keep clear of a notch, a camera hole and the gesture bar.
    for (Screen* screen : built.Screens)
        screen->AdjustSafeArea = true;
    const auto popup = [&](const char* name) -> Engine::RectTransform& {
        return AddFullScreen(scene, name, popupsCanvas);
    };
    built.Popups = {&BuildSettingsPopup(popup("SettingsPopup"), theme),
                    &BuildWatchAdPopup(popup("WatchAdPopup"), theme),
                    &BuildCollectVideoRewardPopup(popup("CollectVideoRewardPopup"), theme),
                    &BuildMessagePopup(popup("MessagePopup"), theme),
                    &BuildHintsShowcasePopup(popup("HintsShowcasePopup"), game.Screen, theme),
                    &BuildExitGamePopup(popup("ExitGamePopup"), theme)};
    // The back key closes a popup as its close button or background would, except the collected
    // video reward: its button flies the coins, which the player should see land.
    for (Popup* shown : built.Popups)
        shown->CanBeHiddenByBackButton = shown->Id() != PopupNames::CollectVideoReward;
    return built;
}

void AddGameController(Engine::Scene& scene)
{
    // Built asleep so that its settings, read from the packed asset, are in place when it wakes.
    Engine::GameObject& object = AddController(scene, "GameController");
    object.SetActive(false);
    object.AddComponent<GameController>().GameSettings = GameSettings::Load();
    object.SetActive(true);
}

} // namespace

void BuildGameScene(Engine::Scene& scene, const GameSceneSettings& settings)
{
    const bool forcesLanguage = !settings.ForceLanguageCode.empty();
    if (forcesLanguage)
        AddLocalizationController(scene, settings);
    AddController(scene, "RemoteContentController").AddComponent<RemoteContentController>();
    AddGameController(scene);
    AddController(scene, "DailyChallengeController").AddComponent<DailyChallengeController>();
    if (!forcesLanguage)
        AddLocalizationController(scene, settings);
    AddController(scene, "MediaController").AddComponent<MediaController>();

    Engine::GameObject& screensCanvas = AddCanvas(scene, "ScreensCanvas", ScreensSortOrder);
    Engine::GameObject& popupsCanvas = AddCanvas(scene, "PopupsCanvas", PopupsSortOrder);
    Engine::GameObject& zoomCanvas = AddCanvas(scene, "ZoomCanvas", ZoomSortOrder);
    Engine::GameObject& effectsCanvas = AddCanvas(scene, "EffectsCanvas", EffectsSortOrder);
    const Interface built = BuildInterface(scene, screensCanvas, popupsCanvas, zoomCanvas, effectsCanvas);
    AddController(scene, "PopupController").AddComponent<PopupController>(built.Popups);
    auto& screens = AddController(scene, "ScreenController").AddComponent<ScreenController>();
    screens.Screens = built.Screens;
    screens.HomeScreenId = ScreenNames::MainMenu;
    AddController(scene, "TutorialController").AddComponent<TutorialController>();
    auto& typing = AddController(scene, "PhysicalKeyboard").AddComponent<PhysicalKeyboard>();
    typing.Keyboard = built.Game->DedicatedKeyboard;
    typing.Board = built.Game->WordBoard;
    typing.RowButtons = {built.Game->ShuffleButton, built.Game->RemoveLetterHintButton,
                         built.Game->RevealRandomLetterHintButton, built.Game->RevealWordHintButton};
#if defined(WORDFRAME_DEVELOPMENT_BUILD)
    constexpr bool developmentBuild = true;
#else
    constexpr bool developmentBuild = false;
#endif
    if (developmentBuild || Engine::EngineSettings::Current().ShowFrameTimes)
        AddController(scene, "FPSDisplay").AddComponent<FPSDisplay>();
}

} // namespace VantorelLab
