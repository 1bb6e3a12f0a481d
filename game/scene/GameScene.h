// GameScene.h
// Builds the whole game's scene in its start-up order: the one that the executable and the tests share.
#pragma once

#include <string>

namespace Engine
{
class Scene;
}

namespace VantorelLab
{

/** The scene's own settings, the few that differ between a shipped build and a test. */
struct GameSceneSettings
{
    /** The language controller's `ForceLanguageCode`: empty lets the device choose. */
    std::string ForceLanguageCode;
};

/**
 * Builds every object, component and reference of the game into `scene`, which must be empty, in
 * the order the controllers need each other when they wake: the language controller first when it
 * forces a language (the save is read under that language's keys), the remote content controller
 * before the game controller (the catalogue reads its stored maxima), the tutorial after the game
 * controller. The first frame then runs the start calls: the download hooks, the first screen,
 * the content timers, the music and the menus' registrations.
 */
void BuildGameScene(Engine::Scene& scene, const GameSceneSettings& settings = {});

} // namespace VantorelLab
