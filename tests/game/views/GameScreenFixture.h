// GameScreenFixture.h
// The game on a headless window with the real game screen and view coordinator, built by the
// scene's builders, beside stand-in screens and popups: rules calls reach the views through the
// coordinator, as in the game.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "game/level/Level.h"
#include "game/media/LocalizationController.h"
#include "game/media/MediaController.h"
#include "game/rules/GameController.h"
#include "game/rules/TutorialController.h"
#include "game/scene/GameScreenScene.h"
#include "game/ui/PopupController.h"
#include "game/ui/ScreenController.h"
#include "game/ui/Theme.h"
#include "game/views/DedicatedKeyboard.h"
#include "game/views/GameScreen.h"
#include "game/views/KeyboardLetterItem.h"
#include "game/views/UIController.h"
#include "game/views/WordBoard.h"
#include "tests/game/support/PlayedSounds.h"
#include "tests/game/ui/StandInViews.h"
#include "tests/game/views/HeadlessGame.h"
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
class GameScreenFixture final : public ViewsTest::HeadlessGame
{
public:
    // The default window is half the canvas's reference size in both directions (540 / 1080 = 960
    // / 1920), so one window pixel spans two canvas units and the layout keeps its proportions.
    explicit GameScreenFixture(bool tutorial = false, int width = 540, int height = 960)
        : HeadlessGame(width, height)
    {
        // The scene is assembled before the first frame, so HomeScreenId, the screen list and the
        // saved level number are all in place when the screen controller starts.
        Build(tutorial);
        Frame(); // the screen controller's start
    }

    Engine::FakeClock& Clock() { return *App().GetFakeClock(); }
    /** The key that draws `letter`. */
    VantorelLab::KeyboardLetterItem& KeyOf(const KeyboardLetter& letter) const
    {
        // Keys are matched by the address of the letter they draw, not by its character, since a
        // word can hold the same character twice. Pass the level's own KeyboardLetter: a copy
        // matches no key.
        for (VantorelLab::KeyboardLetterItem* key : Screen->DedicatedKeyboard->KeyboardLetterItems)
            if (key->KeyboardLetter == &letter)
                return *key;
        // Also reached for a letter of a word that the keyboard is not drawing at the moment.
        throw std::logic_error("no key draws the letter");
    }
    /** Where saved frames stay for a person to look at. */
    static std::string FramePath(const std::string& name)
    {
        // Creates missing parent folders too and does nothing when the folder is already there, so
        // repeating it on each call is harmless; a failure throws.
        std::filesystem::create_directories(WORDFRAME_FRAMES_DIR);
        return (std::filesystem::path(WORDFRAME_FRAMES_DIR) / name).string();
    }

    VantorelLab::Theme Style;
    // The pointers from here on own nothing: Build aims them at objects that belong to the scene,
    // and they are null until it has run.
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
    // Works from what is referred to towards what refers to it: canvases, the screens and popups
    // on them, the game controller, the coordinator, and last the popup, screen and tutorial
    // controllers.
    void Build(bool tutorial)
    {
        Engine::Scene& scene = App().GetScene();
        scene.CreateObject("Localization").AddComponent<VantorelLab::LocalizationController>("en");
        scene.CreateObject("Media").AddComponent<VantorelLab::MediaController>();
        // The sort orders stack the canvases: popups cover the screens, the zoomed photo covers
        // the popups, and effects draw over all three.
        Engine::GameObject& screens = AddCanvas("ScreensCanvas", 0);
        Engine::GameObject& popups = AddCanvas("PopupsCanvas", 1);
        Engine::GameObject& zoom = AddCanvas("ZoomCanvas", 2);
        Engine::GameObject& effects = AddCanvas("EffectsCanvas", 3);
        Effects = &effects.GetTransform();

        Engine::RectTransform& gameRect = AddStretched("GameScreen", screens);
        // Kept whole because BuildViewCoordinator takes it again once the game controller is set
        // up. Its Screen and CoinIcon are references, so the addresses taken below stay good after
        // this local is gone.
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
            // Fully transparent, so the full-size background does not start out covering the
            // screen beneath it.
            popup.Background->SetColor({0, 0, 0, 0});
            // Centred on the 1080 x 1920 canvas, the panel leaves 140 units free on each side and
            // 660 above and below.
            popup.UIContainer =
                &Engine::CreateUIObject(scene, "Panel", &rect, Engine::RectPlacement::Centred({800, 600}));
            if (id == PopupNames::HintsShowcase)
                Showcase = &popup;
            popupList.push_back(&popup);
        }

        Engine::GameObject& game = scene.CreateObject("Game");
        // The component goes onto an inactive object so that GameSettings is assigned before the
        // activation that follows; the other way round, the controller could come up without its
        // settings.
        game.SetActive(false);
        Game = &game.AddComponent<VantorelLab::GameController>();
        Game->GameSettings = ViewsTest::ViewsSettings(tutorial);
        game.SetActive(true);
        UI = &VantorelLab::BuildViewCoordinator(objects, *Effects, *CompletedVfxParent, Style);
        Popups = &scene.CreateObject("Popups").AddComponent<VantorelLab::PopupController>(popupList);
        Screens = &scene.CreateObject("Screens").AddComponent<VantorelLab::ScreenController>();
        // Unlike the popups, which go in through the constructor, the screens are set as fields
        // after the component is added. That is early enough because the controller's start waits
        // for the first frame.
        Screens->HomeScreenId = ScreenNames::MainMenu;
        Screens->Screens = screenList;
        Tutorial = &scene.CreateObject("Tutorial").AddComponent<VantorelLab::TutorialController>();
        if (!tutorial)
            Game->GameSave.CurrentLevelNumber = 5; // past the tutorial: the start shows the main menu
    }
};

} // namespace GameScreenTest
