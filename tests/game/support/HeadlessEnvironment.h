// HeadlessEnvironment.h
// A headless engine over a temporary data folder and the game's packed assets, for scene tests.
#pragma once

#include "tests/game/support/HeadlessEngine.h"
#include "tests/support/TempFolder.h"

namespace GameTests
{

/**
 * Points the engine at a fresh data folder and the game's assets for as long as it lives; create
 * it before the application. Its users define WORDFRAME_GAME_ASSETS.
 */
struct HeadlessEnvironment
{
    EngineTests::TempFolder data;
    HeadlessEngine engine{data.Path(), WORDFRAME_GAME_ASSETS};
};

} // namespace GameTests
