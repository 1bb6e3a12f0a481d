// resources.cpp
// Fuzz target: a picture's border sidecar (the first line, as UI/Button.border.json) and the resource
// index (the rest): every file the index names is loaded as text, as JSON and as a picture with its
// border, and every folder it names as text assets.
#include "engine/platform/Resources.h"
#include "engine/sdl/SdlBackends.h"
#include "fuzz/support/Fields.h"
#include "fuzz/support/FuzzAssets.h"
#include "fuzz/support/GameRun.h"

#include <set>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Pictures are decoded as the game decodes them.
    [[maybe_unused]] static const bool backends = (Engine::SdlBackends::Install(), true);
    static const Fuzz::FuzzAssets assets({"UI/Button.border.json"});
    const auto fields = Fuzz::Fields(Fuzz::Text(data, size), 2);
    assets.Write("UI/Button.border.json", fields[0]);
    assets.Write(Engine::Resources::IndexFileName, fields[1]);
    // Forgets the index and the pictures that the input before read.
    Engine::Resources::SetRoot(Engine::Resources::Root());
    Fuzz::RunApplication([](Engine::IPreferenceStore&) {},
                         [&fields](Engine::Application&) {
                             std::set<std::string> folders;
                             std::istringstream lines(fields[1]);
                             for (std::string file; std::getline(lines, file);)
                             {
                                 const std::string path = file.substr(0, file.rfind('.'));
                                 Engine::Resources::LoadText(path);
                                 Engine::Resources::LoadJson(path);
                                 Engine::Resources::LoadSprite(path);
                                 const size_t slash = file.rfind('/');
                                 folders.insert(slash == std::string::npos ? "" : file.substr(0, slash));
                             }
                             for (const std::string& folder : folders)
                                 Engine::Resources::LoadTextAssets(folder);
                         });
    return 0;
}
