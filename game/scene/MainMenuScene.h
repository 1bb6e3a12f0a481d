// MainMenuScene.h
// Builds the main menu: the current level's card, the daily challenge button and the settings button.
#pragma once

namespace Engine
{
class Canvas;
class RectTransform;
} // namespace Engine

namespace VantorelLab
{

class MainMenuScreen;
struct Theme;

/**
 * Builds the main menu on `screen`, a rectangle under `canvas` that the screen controller fits,
 * with its placeholder pictures from the packed "UI" folder. The screen's object is left inactive
 * for the screen controller to activate. The view coordinator's `MainMenuScreen` is the caller's
 * to set, so that the countdown's end reaches the returned screen.
 */
MainMenuScreen& BuildMainMenuScreen(Engine::RectTransform& screen, Engine::Canvas& canvas,
                                    const Theme& theme);

} // namespace VantorelLab
