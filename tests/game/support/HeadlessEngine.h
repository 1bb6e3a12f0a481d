// HeadlessEngine.h
// Points the engine, headless, at a test's data folder and assets, and back at nothing after.
#pragma once

#include "engine/platform/EngineSettings.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Resources.h"

#include <string>

namespace GameTests
{

/**
 * Create it before the application and let it outlive the application's end, which saves the
 * store into the data folder; `settings` may carry a test's own options.
 */
class HeadlessEngine final
{
public:
    HeadlessEngine(const std::string& dataFolder, const std::string& assetsRoot,
                   Engine::EngineSettings settings = {})
    {
        settings.Headless = true;
        Engine::EngineSettings::Use(settings);
        Engine::PersistentData::SetPath(dataFolder);
        Engine::Resources::SetRoot(assetsRoot);
    }
    ~HeadlessEngine()
    {
        Engine::PersistentData::SetPath("");
        Engine::Resources::SetRoot("");
        Engine::EngineSettings::Use({});
    }
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;
};

} // namespace GameTests
