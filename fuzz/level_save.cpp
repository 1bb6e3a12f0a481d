// level_save.cpp
// Fuzz target: the stored progress records of the current common level and of the daily
// challenge (current level number on the first line, then the two records a line each), restored
// into their levels and played on.
#include "engine/platform/IPreferenceStore.h"
#include "fuzz/support/Fields.h"
#include "fuzz/support/GameRun.h"
#include "game/rules/GameController.h"
#include "game/storage/GameRepository.h"
#include "game/storage/PreferenceGameStorage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using VantorelLab::GameRepository;
    using VantorelLab::PreferenceGameStorage;
    const auto fields = Fuzz::Fields(Fuzz::Text(data, size), 3);
    Fuzz::RunGame(
        [&fields](Engine::IPreferenceStore& store) {
            if (const auto number = Fuzz::Int(fields[0]))
                store.SetInt(GameRepository::CurrentLevelNumberKey, *number);
            // Records are kept per language, through the game's storage.
            PreferenceGameStorage storage;
            storage.SetString(GameRepository::LastLevelInfoKey, fields[1], true);
            storage.SetString(GameRepository::DailyChallengeLevelInfoKey, fields[2], true);
        },
        [](Fuzz::Controllers& run) {
            run.Game.PlayCurrentCommonLevel();
            Fuzz::PlayCurrentLevel(run.Game);
        });
    return 0;
}
