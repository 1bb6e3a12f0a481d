// LevelCompletedScene.h
// Builds the level completed screen with its header, photo, reward panel and next button.
#pragma once

namespace Engine
{
class Canvas;
class RectTransform;
class Transform;
} // namespace Engine

namespace VantorelLab
{

class LevelCompletedScreen;
struct Theme;

/** What the rest of the scene binds to the level completed screen. */
struct LevelCompletedObjects
{
    LevelCompletedScreen& Screen;
    /** Where the level completed effect belongs: behind the congratulations and the reward. */
    Engine::Transform& LevelCompletedVfxParent;
};

/**
 * Builds the screen on `screen`, a rectangle under `canvas` that the screen controller fits, laid
 * out as the game screen is so that the borrowed `wordBoardContainer` (the game screen's) keeps its
 * place. The screen's object is left inactive for the screen controller to activate.
 */
LevelCompletedObjects BuildLevelCompletedScreen(Engine::RectTransform& screen, Engine::Canvas& canvas,
                                                Engine::Transform& wordBoardContainer, const Theme& theme);

} // namespace VantorelLab
