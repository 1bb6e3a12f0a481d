// desktop_options.cpp
// Fuzz target: the desktop command line (one argument a line), parsed and used to start an
// application and to point the content addresses.
#include "engine/core/Application.h"
#include "engine/platform/EngineSettings.h"
#include "fuzz/support/Fields.h"
#include "game/rules/GameSettings.h"

#include <algorithm>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::SetUpProcess();
    const std::string_view text = Fuzz::Text(data, size);
    const std::vector<std::string> args = Fuzz::Fields(text, std::count(text.begin(), text.end(), '\n') + 1);
    std::string error;
    const auto settings = Engine::EngineSettings::FromCommandLine(args, error);
    if (!settings)
        return 0;
    Engine::Application application(settings->ToApplicationOptions());
    application.RunFrames(2);
    if (settings->ContentUrl)
        VantorelLab::GameSettings().UseContentBaseUrl(*settings->ContentUrl);
    return 0;
}
