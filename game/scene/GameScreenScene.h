// GameScreenScene.h
// Builds the game screen with every view on it, and the view coordinator with its effects and coins.
#pragma once

namespace Engine
{
class Canvas;
class CanvasScaler;
class RectTransform;
class Transform;
} // namespace Engine

namespace VantorelLab
{

class GameScreen;
class UIController;
struct Theme;

/** What the rest of the scene binds to the game screen. */
struct GameScreenObjects
{
    GameScreen& Screen;
    /** The coin icon beside the balance: where coins fly by default. */
    Engine::Transform& CoinIcon;
};

/**
 * Builds the game screen on `screen`, a rectangle under `canvas` that the screen controller fits:
 * header (back, title, coins), photo, board, hints panel, keyboard and the tutorial layer, with
 * the photo's zoom overlay under `zoomOverlayParent`, which should cover the display above the
 * screens. The screen's object is left inactive for the screen controller to activate; by then
 * the game controller and the coordinator must exist, since its first activation reads the hint
 * prices and listens to the coin event.
 */
GameScreenObjects BuildGameScreen(Engine::RectTransform& screen, Engine::Canvas& canvas,
                                  Engine::CanvasScaler& canvasScaler, Engine::Transform& zoomOverlayParent,
                                  const Theme& theme);

/**
 * Builds the coordinator for `gameScreen`: the hint effects' templates, played under
 * `effectsLayer` (which should draw above the screens and popups), the flying coins there too,
 * and the level completed effect under `levelCompletedVfxParent`, hidden.
 */
UIController& BuildViewCoordinator(const GameScreenObjects& gameScreen, Engine::Transform& effectsLayer,
                                   Engine::Transform& levelCompletedVfxParent, const Theme& theme);

} // namespace VantorelLab
