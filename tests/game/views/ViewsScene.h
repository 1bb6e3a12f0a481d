// ViewsScene.h
// A headless window with the game controller and the word board and keyboard of the game screen,
// for the views' tests and benchmarks: levels are played through the game controller and the views
// are redrawn from the state it leaves, as the game screen would.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "engine/sdl/SdlShell.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "game/level/Level.h"
#include "game/level/LevelData.h"
#include "game/media/LocalizationController.h"
#include "game/media/MediaController.h"
#include "game/rules/GameController.h"
#include "game/rules/HintType.h"
#include "game/rules/TutorialController.h"
#include "game/scene/GameViewsBuilder.h"
#include "game/services/vantorel/GDPRManager.h"
#include "game/services/vantorel/Settings.h"
#include "game/services/vantorel/VantorelManager.h"
#include "game/ui/ScreenController.h"
#include "game/ui/Theme.h"
#include "game/views/BoardLetterItem.h"
#include "game/views/DedicatedKeyboard.h"
#include "game/views/KeyboardLetterItem.h"
#include "game/views/UIController.h"
#include "game/views/WordBoard.h"
#include "tests/game/ui/StandInViews.h"
#include "tests/game/views/HeadlessGame.h"
#include "tests/game/views/ViewsGame.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ViewsTest
{

/**
 * The game on a 540 x 960 headless window, started as a new player: the game controller plays the
 * packed tutorial level (COW, GRASS, FIELD) at start, its canvas at the reference 1080 x 1920. The game
 * screen's rectangle spans `screenBottom` to `screenTop` of the canvas, as the safe-area fit
 * leaves it; the board's container (1080 x 1000) hangs from its top, the keyboard's area
 * (1080 x 460) stands on its bottom.
 */
class ViewsScene final : public HeadlessGame
{
public:
    explicit ViewsScene(bool tutorial = false, float screenBottom = 0, float screenTop = 1)
        : HeadlessGame(540, 960)
    {
        BuildControllers(tutorial);
        BuildViews(screenBottom, screenTop);
        Frame();
    }

    /**
     * Plays `contents`, waits out the advert that comes with it, and opens it as the game screen
     * does: layout, render with every key hidden, then the boxes and keys appear; `settle` lets
     * the appearance run out.
     */
    Level& Open(const std::string& contents, bool settle = true)
    {
        Level& level = Play(contents);
        Show(level, settle);
        return level;
    }
    /** Lays out and draws the level being played, hides the keys, and starts both appearances. */
    void Show(const Level& level, bool settle = true)
    {
        Board->Initialize(level);
        Board->UpdateRender();
        Keyboard->UpdateRender(level.GetSelectedWord(), true);
        Board->AnimateAppear();
        Keyboard->AnimateAppear();
        if (settle)
            Seconds(1.5);
    }
    /** What the coordinator has the game screen do after every change of the letters. */
    void Redraw()
    {
        Board->UpdateRender();
        Keyboard->UpdateRender(Game->CurrentLevel->GetSelectedWord(), false);
    }
    VantorelLab::Theme Style;
    VantorelLab::TutorialController* Tutorial = nullptr;
    VantorelLab::WordBoard* Board = nullptr;
    VantorelLab::DedicatedKeyboard* Keyboard = nullptr;
    Engine::Canvas* Canvas = nullptr;
    Engine::RectTransform* Screen = nullptr;
    Engine::RectTransform* BoardContainer = nullptr;

    /** A rectangle under `parent`. */
    Engine::RectTransform& AddRect(const std::string& name, Engine::Transform* parent,
                                   Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                                   Engine::Vector2 pivot, Engine::Vector2 position, Engine::Vector2 size)
    {
        return Engine::CreateUIObject(App().GetScene(), name, parent,
                                      {anchorMin, anchorMax, pivot, position, size});
    }

private:
    void BuildControllers(bool tutorial)
    {
        Engine::Scene& scene = App().GetScene();
        scene.CreateObject("Localization").AddComponent<VantorelLab::LocalizationController>("en");
        scene.CreateObject("Media").AddComponent<VantorelLab::MediaController>();
        scene.CreateObject("UI").AddComponent<VantorelLab::UIController>();
        auto& screens = scene.CreateObject("Screens").AddComponent<VantorelLab::ScreenController>();
        Engine::GameObject& screensCanvas =
            scene.CreateObject("ScreensCanvas", std::make_unique<Engine::RectTransform>(), nullptr);
        auto& canvas = screensCanvas.AddComponent<Engine::Canvas>();
        for (const VantorelLab::ScreenNames id :
             {VantorelLab::ScreenNames::MainMenu, VantorelLab::ScreenNames::Game,
              VantorelLab::ScreenNames::LevelCompleted})
        {
            Engine::GameObject& object =
                scene.CreateObject(VantorelLab::ToString(id), std::make_unique<Engine::RectTransform>(),
                                   &screensCanvas.GetTransform());
            auto& screen = object.AddComponent<GameTests::TestScreen>(id);
            screen.SetReferences(nullptr, &static_cast<Engine::RectTransform&>(object.GetTransform()),
                                 &canvas);
            screens.Screens.push_back(&screen);
        }
        Engine::GameObject& game = scene.CreateObject("Game");
        game.SetActive(false);
        Game = &game.AddComponent<VantorelLab::GameController>();
        Game->GameSettings = ViewsSettings(tutorial);
        game.SetActive(true);
        Tutorial = &scene.CreateObject("Tutorial").AddComponent<VantorelLab::TutorialController>();
    }

    void BuildViews(float screenBottom, float screenTop)
    {
        Engine::GameObject& root =
            App().GetScene().CreateObject("Canvas", std::make_unique<Engine::RectTransform>(), nullptr);
        Canvas = &root.AddComponent<Engine::Canvas>();
        Canvas->SetSortOrder(1);
        auto& scaler = root.AddComponent<Engine::CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        Screen = &AddRect("GameScreen", &root.GetTransform(), {0, screenBottom}, {1, screenTop}, {0.5f, 0.5f},
                          {0, 0}, {0, 0});
        BoardContainer = &AddRect("BoardContainer", Screen, {0, 1}, {1, 1}, {0.5f, 1}, {0, -120}, {0, 1000});
        auto& keyboardArea = AddRect("KeyboardArea", Screen, {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 460});
        Board =
            &VantorelLab::GameViewsBuilder::BuildWordBoard(*BoardContainer, *Canvas, scaler, *Screen, Style);
        Keyboard = &VantorelLab::GameViewsBuilder::BuildDedicatedKeyboard(keyboardArea, *Canvas, Style);
        Keyboard->SpacingX = 16;
        Keyboard->SpacingY = 16;
        Keyboard->Padding = {30, 30, 12, 12};
        Board->UpdateBoardSize();
        Keyboard->UpdateBoardSize();
    }
};

} // namespace ViewsTest
