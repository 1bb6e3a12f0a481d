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

LocalizationController& AddLocalizationController(Engine::Scene& scene, const GameSceneSettings& settings)
{
    return AddController(scene, "LocalizationController")
        .AddComponent<LocalizationController>(settings.ForceLanguageCode);
}

Engine::RectTransform& AddFullScreen(Engine::Scene& scene, const std::string& name,
                                     Engine::GameObject& canvas)
{
    return Engine::CreateUIObject(scene, name, &canvas.GetTransform(), Engine::RectPlacement::Stretched());
}

/** The four screens on the screens' canvas, the coordinator between them and the rules, the six popups. */
void BuildInterface(Engine::Scene& scene, Engine::GameObject& screensCanvas, Engine::GameObject& popupsCanvas,
                    Engine::GameObject& zoomCanvas, Engine::GameObject& effectsCanvas,
                    GameSceneObjects& built)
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
    built.MainMenu =
        &BuildMainMenuScreen(AddFullScreen(scene, "MainMenuScreen", screensCanvas), canvas, theme);
    built.Loading =
        &BuildLevelLoadingScreen(AddFullScreen(scene, "LevelLoadingScreen", screensCanvas), canvas, theme);
    built.UI =
        &BuildViewCoordinator(game, effectsCanvas.GetTransform(), completed.LevelCompletedVfxParent, theme);
    built.UI->MainMenuScreen = built.MainMenu;
    built.GameScreen = &game.Screen;
    built.Completed = &completed.Screen;

    const auto popup = [&](const char* name) -> Engine::RectTransform& {
        return AddFullScreen(scene, name, popupsCanvas);
    };
    built.Settings = &BuildSettingsPopup(popup("SettingsPopup"), theme);
    built.WatchAd = &BuildWatchAdPopup(popup("WatchAdPopup"), theme);
    built.Collect = &BuildCollectVideoRewardPopup(popup("CollectVideoRewardPopup"), theme);
    built.Message = &BuildMessagePopup(popup("MessagePopup"), theme);
    built.Showcase = &BuildHintsShowcasePopup(popup("HintsShowcasePopup"), game.Screen, theme);
    built.ExitGame = &BuildExitGamePopup(popup("ExitGamePopup"), theme);
}

std::vector<Popup*> PopupsOf(const GameSceneObjects& built)
{
    std::vector<Popup*> popups{built.Settings, built.WatchAd,  built.Collect,
                               built.Message,  built.Showcase, built.ExitGame};
    // The back key closes a popup as its close button or background would, except the collected
    // video reward: its button flies the coins, which the player should see land.
    for (Popup* shown : popups)
        shown->CanBeHiddenByBackButton = shown->Id() != PopupNames::CollectVideoReward;
    return popups;
}

GameController& AddGameController(Engine::Scene& scene, const GameSceneSettings& settings)
{
    // Built asleep so that its settings, read from the packed asset, are in place when it wakes.
    Engine::GameObject& object = AddController(scene, "GameController");
    object.SetActive(false);
    auto& game = object.AddComponent<GameController>();
    game.GameSettings = settings.Game ? *settings.Game : GameSettings::Load();
    if (const auto& contentUrl = Engine::EngineSettings::Current().ContentUrl; contentUrl && settings.Game)
        game.GameSettings.UseContentBaseUrl(*contentUrl); // as the packed settings take it
    object.SetActive(true);
    return game;
}

} // namespace

GameSceneObjects BuildGameScene(Engine::Scene& scene, const GameSceneSettings& settings)
{
    GameSceneObjects built;
    const bool forcesLanguage = !settings.ForceLanguageCode.empty();
    if (forcesLanguage)
        built.Localization = &AddLocalizationController(scene, settings);
    built.Remote = &AddController(scene, "RemoteContentController").AddComponent<RemoteContentController>();
    built.Game = &AddGameController(scene, settings);
    built.Daily = &AddController(scene, "DailyChallengeController").AddComponent<DailyChallengeController>();
    if (!forcesLanguage)
        built.Localization = &AddLocalizationController(scene, settings);
    built.Media = &AddController(scene, "MediaController").AddComponent<MediaController>();
    if (!settings.Interface)
        return built;

    Engine::GameObject& screensCanvas = AddCanvas(scene, "ScreensCanvas", ScreensSortOrder);
    Engine::GameObject& popupsCanvas = AddCanvas(scene, "PopupsCanvas", PopupsSortOrder);
    Engine::GameObject& zoomCanvas = AddCanvas(scene, "ZoomCanvas", ZoomSortOrder);
    Engine::GameObject& effectsCanvas = AddCanvas(scene, "EffectsCanvas", EffectsSortOrder);
    BuildInterface(scene, screensCanvas, popupsCanvas, zoomCanvas, effectsCanvas, built);
    built.Popups = &AddController(scene, "PopupController").AddComponent<PopupController>(PopupsOf(built));
    built.Screens = &AddController(scene, "ScreenController").AddComponent<ScreenController>();
    built.Screens->Screens = {built.MainMenu, built.GameScreen, built.Completed, built.Loading};
    // Headers and bottom rows keep clear of a notch, a camera hole and the gesture bar.
    for (Screen* screen : built.Screens->Screens)
        screen->AdjustSafeArea = true;
    built.Screens->HomeScreenId = ScreenNames::MainMenu;
    built.Tutorial = &AddController(scene, "TutorialController").AddComponent<TutorialController>();
    auto& typing = AddController(scene, "PhysicalKeyboard").AddComponent<PhysicalKeyboard>();
    typing.Keyboard = built.GameScreen->DedicatedKeyboard;
    typing.Board = built.GameScreen->WordBoard;
    typing.RowButtons = {built.GameScreen->ShuffleButton, built.GameScreen->RemoveLetterHintButton,
                         built.GameScreen->RevealRandomLetterHintButton,
                         built.GameScreen->RevealWordHintButton};
#if defined(WORDFRAME_DEVELOPMENT_BUILD)
    constexpr bool developmentBuild = true;
#else
    constexpr bool developmentBuild = false;
#endif
    if (developmentBuild || Engine::EngineSettings::Current().ShowFrameTimes)
        AddController(scene, "FPSDisplay").AddComponent<FPSDisplay>();
    return built;
}

} // namespace VantorelLab
