// level.cpp
// Fuzz target: a level's JSON, as packed or downloaded, set up and played to its end.
#include "game/level/Level.h"
#include "fuzz/support/Fields.h"
#include "fuzz/support/GameRun.h"
#include "game/level/LevelData.h"
#include "game/rules/GameController.h"
#include "game/storage/GameSave.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>

// Builds a level from the input and starts it in a game run. Before any key is pressed, its
// progress is saved, restored into a second level and saved again, and the two saves are compared.
// The level is then played on through hints and keys.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(Fuzz::Text(data, size));
    VantorelLab::Level level(VantorelLab::LevelData::FromResources(text));
    Fuzz::RunGame([](Engine::IPreferenceStore&) {},
                  [&level, &text](Fuzz::Controllers& run) {
                      run.Game.PlayLevel(&level);
                      // What a pause would store must restore exactly the same fixed keys.
                      const auto save = VantorelLab::GameSave::GenerateLevelSave(level.CurrentProgress());
                      // Built afresh from the same text, so that only the save carries progress
                      // over.
                      VantorelLab::Level again(VantorelLab::LevelData::FromResources(text));
                      again.InitializeLevel(VantorelLab::GameSave{1, 0, save, std::nullopt});
                      const auto restored = VantorelLab::GameSave::GenerateLevelSave(again.CurrentProgress());
                      // Compared only when both levels give a save.
                      if (save && restored && nlohmann::json(*save) != nlohmann::json(*restored))
                      {
                          std::fprintf(stderr, "saved %s, restored %s\n",
                                       nlohmann::json(*save).dump().c_str(),
                                       nlohmann::json(*restored).dump().c_str());
                          // An exception would be caught by the dispatch around this callback and
                          // only logged; an abort stops the process.
                          std::abort();
                      }
                      Fuzz::PlayCurrentLevel(run.Game);
                      // The level belongs to this function, so the controller lets go of it before
                      // the last frame and the teardown.
                      run.Game.CurrentLevel = nullptr;
                      run.Game.CurrentCommonLevel = nullptr;
                  });
    return 0;
}
