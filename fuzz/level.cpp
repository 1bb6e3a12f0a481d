// level.cpp
// Fuzz target: a level's JSON, as packed or downloaded, set up and played to its end.
#include "game/level/Level.h"
#include "fuzz/support/Fields.h"
#include "fuzz/support/GameRun.h"
#include "game/level/LevelData.h"
#include "game/rules/GameController.h"
#include "game/storage/GameSave.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(Fuzz::Text(data, size));
    VantorelLab::Level level(VantorelLab::LevelData::FromResources(text));
    Fuzz::RunGame([](Engine::IPreferenceStore&) {},
                  [&level, &text](Fuzz::Controllers& run) {
                      run.Game.PlayLevel(&level);
                      // What a pause would store, and that it loads back into the level.
                      const auto save = VantorelLab::GameSave::GenerateLevelSave(level.CurrentProgress());
                      Fuzz::PlayCurrentLevel(run.Game);
                      VantorelLab::Level again(VantorelLab::LevelData::FromResources(text));
                      again.InitializeLevel(VantorelLab::GameSave{1, 0, save, std::nullopt});
                      run.Game.CurrentLevel = nullptr;
                      run.Game.CurrentCommonLevel = nullptr;
                  });
    return 0;
}
