// HeadlessEnvironment.h
// A headless engine over a temporary data folder and the game's packed assets, for scene tests.
#pragma once

#include "engine/platform/EngineSettings.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Resources.h"
#include "tests/engine/platform/TempFolder.h"

namespace GameTests
{

/**
 * Points the engine at a fresh data folder and the game's assets for as long as it lives; create
 * it before the application. Its users define WORDFRAME_GAME_ASSETS.
 */
struct HeadlessEnvironment
{
    HeadlessEnvironment()
    {
        Engine::EngineSettings settings;
        settings.Headless = true;
        Engine::EngineSettings::Use(settings);
        Engine::PersistentData::SetPath(data.Path());
        Engine::Resources::SetRoot(WORDFRAME_GAME_ASSETS);
    }
    ~HeadlessEnvironment()
    {
        Engine::PersistentData::SetPath("");
        Engine::Resources::SetRoot("");
        Engine::EngineSettings::Use({});
    }
    HeadlessEnvironment(const HeadlessEnvironment&) = delete;
    HeadlessEnvironment& operator=(const HeadlessEnvironment&) = delete;

    EngineTests::TempFolder data;
};

} // namespace GameTests
