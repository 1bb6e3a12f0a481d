// HeadlessShell.h
// A headless shell of a given size over a data folder of the test's own.
#pragma once

#include "engine/sdl/SdlShell.h"

#include <memory>
#include <string>

namespace EngineTests
{

/** The settings of a headless shell, for a test that adds to them before creating it. */
inline Engine::EngineSettings HeadlessSettings(const std::string& dataFolder, int width, int height)
{
    Engine::EngineSettings settings;
    settings.Headless = true;
    settings.DataDir = dataFolder;
    settings.Width = width;
    settings.Height = height;
    return settings;
}

inline std::unique_ptr<Engine::SdlShell> HeadlessShell(const std::string& dataFolder, int width, int height)
{
    return Engine::SdlShell::Create(HeadlessSettings(dataFolder, width, height));
}

} // namespace EngineTests
