// GameScene.cpp
// The game's scene: controllers, canvases, screens, popups and the desktop's typing, in start-up order.
#include "game/scene/GameScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/content/DailyChallengeController.h"
#include "game/content/RemoteContentController.h"
#include "game/media/LocalizationController.h"
#include "game/media/MediaController.h"
#include "game/rules/GameController.h"
#include "game/rules/GameSettings.h"
#include "game/rules/TutorialController.h"
#include "game/ui/FPSDisplay.h"
#include "game/ui/PopupController.h"
#include "game/ui/ScreenController.h"
#include "game/views/PhysicalKeyboard.h"

#include <memory>
#include <string>

namespace VantorelLab
{

namespace
{

// A portrait phone's canvas; the height is matched, so a taller phone shows the same height and a
// narrower width (the zoom icon moves in by what the width loses).
constexpr Engine::Vector2 ReferenceResolution{1080, 1920};
constexpr float MatchHeight = 1;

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
    scaler.SetMatchWidthOrHeight(MatchHeight);
    return root;
}

void AddLocalizationController(Engine::Scene& scene, const GameSceneSettings& settings)
{
    AddController(scene, "LocalizationController")
        .AddComponent<LocalizationController>(settings.ForceLanguageCode);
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
    AddCanvas(scene, "ZoomCanvas", ZoomSortOrder);
    AddCanvas(scene, "EffectsCanvas", EffectsSortOrder);
    (void)screensCanvas;
    (void)popupsCanvas;

    AddController(scene, "PopupController").AddComponent<PopupController>();
    auto& screens = AddController(scene, "ScreenController").AddComponent<ScreenController>();
    screens.HomeScreenId = ScreenNames::MainMenu;
    AddController(scene, "TutorialController").AddComponent<TutorialController>();
    AddController(scene, "PhysicalKeyboard").AddComponent<PhysicalKeyboard>();
#if defined(WORDFRAME_DEVELOPMENT_BUILD)
    AddController(scene, "FPSDisplay").AddComponent<FPSDisplay>();
#endif
}

} // namespace VantorelLab
