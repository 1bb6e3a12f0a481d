// LevelLoadingScene.h
// Builds the level loading screen: the header with the coins, today's date, the message, the way back.
#pragma once

namespace Engine
{
class Canvas;
class RectTransform;
} // namespace Engine

namespace VantorelLab
{

class LevelLoadingScreen;
struct Theme;

/**
 * Builds the loading screen on `screen`, a rectangle under `canvas` that the screen controller
 * fits. The screen's object is left inactive for the screen controller to activate.
 */
LevelLoadingScreen& BuildLevelLoadingScreen(Engine::RectTransform& screen, Engine::Canvas& canvas,
                                            const Theme& theme);

} // namespace VantorelLab
