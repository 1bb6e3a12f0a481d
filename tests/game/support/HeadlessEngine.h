// HeadlessEngine.h
// Points the engine, headless, at a test's data folder and assets, and back at nothing after.
#pragma once

#include "game/scene/EngineStartup.h"

#include <string>

namespace GameTests
{

/**
 * The game's engine start-up, headless, over a test's data folder and assets. Create it before the
 * application and let it outlive the application's end, which saves the store into the data
 * folder; `settings` may carry a test's own options.
 */
class HeadlessEngine final
{
public:
    HeadlessEngine(const std::string& dataFolder, const std::string& assetsRoot,
                   Engine::EngineSettings settings = {})
        : _startup(VantorelLab::EngineStartup::Headless(dataFolder, assetsRoot, std::move(settings)))
    {
    }

private:
    VantorelLab::EngineStartup _startup;
};

} // namespace GameTests
