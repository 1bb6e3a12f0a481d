// statistics.cpp
// Fuzz target: the stored statistics record, loaded and counted on by the hints of a level.
#include "engine/platform/IPreferenceStore.h"
#include "fuzz/support/Fields.h"
#include "fuzz/support/GameRun.h"
#include "game/rules/GameController.h"
#include "game/storage/GameRepository.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string record(Fuzz::Text(data, size));
    Fuzz::RunGame(
        [&record](Engine::IPreferenceStore& store) {
            store.SetString(VantorelLab::GameRepository::StatisticsKey, record);
        },
        [](Fuzz::Controllers& run) {
            run.Game.PlayCurrentCommonLevel();
            Fuzz::PlayCurrentLevel(run.Game);
        });
    return 0;
}
