// ViewsScene.h
// The game's own scene with a word board and a keyboard of the test's own above it, for the views'
// tests and benchmarks: levels are played through the game controller and the views are redrawn
// from the state it leaves, as the game screen would.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/level/Level.h"
#include "game/scene/GameViewsBuilder.h"
#include "game/ui/Theme.h"
#include "game/views/DedicatedKeyboard.h"
#include "game/views/WordBoard.h"
#include "tests/game/views/ViewsGame.h"

#include <memory>
#include <string>

namespace ViewsTest
{

/**
 * The game's own scene on a headless window (540 x 960 unless asked), started as a new player (with
 * `tutorial`, the start plays the packed tutorial level: COW, GRASS, FIELD), and above it, on a canvas of the
 * test's own at the reference 1080 x 1920, a word board and a keyboard built by the scene's
 * builder in rectangles of known size: the levels the real controllers play are drawn on them, as
 * the game screen draws them. The test screen's rectangle spans `screenBottom` to `screenTop` of
 * the canvas, as the safe-area fit leaves it; the board's container (1080 x 1000) hangs from its
 * top, the keyboard's area (1080 x 460) stands on its bottom.
 */
class ViewsScene final : public TestGame
{
public:
    explicit ViewsScene(bool tutorial = false, float screenBottom = 0, float screenTop = 1, int width = 540,
                        int height = 960)
        : TestGame(ViewsOptions(tutorial, width, height))
    {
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
    const VantorelLab::Theme& Style = VantorelLab::Theme::Game();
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
    void BuildViews(float screenBottom, float screenTop)
    {
        Engine::GameObject& root =
            App().GetScene().CreateObject("ViewsCanvas", std::make_unique<Engine::RectTransform>(), nullptr);
        Canvas = &root.AddComponent<Engine::Canvas>();
        Canvas->SetSortOrder(1);
        auto& scaler = root.AddComponent<Engine::CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        Screen = &AddRect("GameScreen", &root.GetTransform(), {0, screenBottom}, {1, screenTop}, {0.5f, 0.5f},
                          {0, 0}, {0, 0});
        BoardContainer = &AddRect("BoardContainer", Screen, {0, 1}, {1, 1}, {0.5f, 1}, {0, -120}, {0, 1000});
        auto& keyboardArea = AddRect("KeyboardArea", Screen, {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 460});
        Board = &VantorelLab::GameViewsBuilder::BuildWordBoard(*BoardContainer, *Canvas, *Screen, Style);
        Keyboard = &VantorelLab::GameViewsBuilder::BuildDedicatedKeyboard(keyboardArea, *Canvas, Style);
        Keyboard->SpacingX = 16;
        Keyboard->SpacingY = 16;
        Keyboard->Padding = {30, 30, 12, 12};
        Board->UpdateBoardSize();
        Keyboard->UpdateBoardSize();
    }
};

} // namespace ViewsTest
