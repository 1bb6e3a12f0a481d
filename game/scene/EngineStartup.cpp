// EngineStartup.cpp
// Applying the settings, the data folder and the resources' folder, and putting the defaults back.
#include "game/scene/EngineStartup.h"

#include "engine/platform/PersistentData.h"
#include "engine/platform/Resources.h"

namespace VantorelLab
{

// Ties the process-wide data path, resource root and settings in use to one object's lifetime,
// setting them on construction and resetting them on destruction.
EngineStartup::EngineStartup(Engine::EngineSettings settings)
{
    Engine::PersistentData::SetPath(settings.DataDir.value_or(""));
    Engine::Resources::SetRoot(settings.AssetsDir.value_or(""));
    // Comes last because the move empties the settings, and both folders are read from them first.
    Engine::EngineSettings::Use(std::move(settings));
}

EngineStartup::~EngineStartup()
{
    Engine::PersistentData::SetPath("");
    Engine::Resources::SetRoot("");
    Engine::EngineSettings::Use({});
}

Engine::EngineSettings EngineStartup::Headless(std::string dataFolder, std::string assetsFolder,
                                               Engine::EngineSettings settings)
{
    // These three fields override whatever the caller's settings held; the others pass through
    // unchanged.
    settings.Headless = true;
    settings.DataDir = std::move(dataFolder);
    settings.AssetsDir = std::move(assetsFolder);
    return settings;
}

} // namespace VantorelLab
