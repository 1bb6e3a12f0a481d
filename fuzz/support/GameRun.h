// GameRun.h
// One short run of the game's controllers over a preference store that a fuzz input filled.
#pragma once

#include "engine/core/Dispatch.h"

#include <functional>

namespace Engine
{
class Application;
class IPreferenceStore;
} // namespace Engine

namespace VantorelLab
{
class DailyChallengeController;
class GameController;
class RemoteContentController;
} // namespace VantorelLab

namespace Fuzz
{

/** The controllers of one run, awake and started. */
struct Controllers
{
    VantorelLab::RemoteContentController& Remote;
    VantorelLab::GameController& Game;
    VantorelLab::DailyChallengeController& Daily;
};

/**
 * Starts a headless application over a new data folder with an empty preference store (nothing
 * is ever saved to it, so every run starts alike), lets `fill` write the stored values and hands
 * the application to `play`, then runs one frame more (see `SetUpProcess`).
 */
void RunApplication(const std::function<void(Engine::IPreferenceStore&)>& fill,
                    const std::function<void(Engine::Application&)>& play);

/**
 * `RunApplication` with the game's controllers as the scene builder makes them, without the
 * interface, and one frame run before `play`.
 */
void RunGame(const std::function<void(Engine::IPreferenceStore&)>& fill,
             const std::function<void(Controllers&)>& play);

/**
 * Makes each call as the engine makes a call into game code: a failure that escapes one is logged
 * and ends only that call, as in the game.
 */
template <typename... Calls> void Dispatch(Calls&&... calls)
{
    (Engine::Dispatch(std::forward<Calls>(calls)), ...);
}

/** Plays the current level the way a player could: hints, keys and the board, up to its end. */
void PlayCurrentLevel(VantorelLab::GameController& game);

} // namespace Fuzz
