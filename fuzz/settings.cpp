// settings.cpp
// Fuzz target: the settings asset, loaded at start-up and used by a game played with it.
#include "fuzz/support/Fields.h"
#include "fuzz/support/FuzzAssets.h"
#include "fuzz/support/GameRun.h"
#include "game/rules/GameController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Fuzz::FuzzAssets assets({"Settings/GameSettings.json"});
    assets.Write("Settings/GameSettings.json", Fuzz::Text(data, size));
    Fuzz::RunGame([](Engine::IPreferenceStore&) {},
                  [](Fuzz::Controllers& run) {
                      Fuzz::Dispatch([&] { run.Game.PlayCurrentCommonLevel(); },
                                     [&] { Fuzz::PlayCurrentLevel(run.Game); },
                                     [&] { run.Game.OnVideoWatched(); });
                  });
    return 0;
}
