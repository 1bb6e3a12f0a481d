// EngineStartup.h
// The engine's platform start-up under a set of settings, and its end, shared by every run of the game.
#pragma once

#include "engine/platform/EngineSettings.h"

namespace VantorelLab
{

/**
 * For as long as it lives, the engine runs under `settings`: they are the settings in use, and the
 * persistent data folder and the packed resources' folder are the ones they name (the platform's
 * own where they name none). Create it before the application and let it outlive the application,
 * whose end saves into the data folder. Its end puts the platform's defaults back, so that one
 * process (a test, a benchmark) can start the engine many times.
 */
class EngineStartup final
{
public:
    explicit EngineStartup(Engine::EngineSettings settings);
    ~EngineStartup();
    EngineStartup(const EngineStartup&) = delete;
    EngineStartup& operator=(const EngineStartup&) = delete;

    /** Settings for a headless run over `dataFolder` and `assetsFolder`. */
    static Engine::EngineSettings Headless(std::string dataFolder, std::string assetsFolder,
                                           Engine::EngineSettings settings = {});
};

} // namespace VantorelLab
