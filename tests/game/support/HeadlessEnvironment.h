// HeadlessEnvironment.h
// A headless engine over a temporary data folder and the game's packed assets, for scene tests.
#pragma once

#include "tests/game/support/HeadlessEngine.h"
#include "tests/support/TempFolder.h"

namespace GameTests
{

/**
 * Points the engine at a fresh data folder and the game's assets for as long as it lives, with a
 * content address where every download fails at once; create it before the application. Its users
 * define WORDFRAME_GAME_ASSETS.
 */
struct HeadlessEnvironment
{
    static Engine::EngineSettings Unreachable()
    {
        Engine::EngineSettings settings;
        settings.ContentUrl = "http://127.0.0.1:1"; // a closed loopback port
        return settings;
    }

    EngineTests::TempFolder data;
    HeadlessEngine engine{data.Path(), WORDFRAME_GAME_ASSETS, Unreachable()};
};

} // namespace GameTests
