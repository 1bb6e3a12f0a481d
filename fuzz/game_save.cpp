// game_save.cpp
// Fuzz target: the stored coins and current level number (one line each), loaded and played on.
#include "engine/platform/IPreferenceStore.h"
#include "fuzz/support/Fields.h"
#include "fuzz/support/GameRun.h"
#include "game/rules/GameController.h"
#include "game/storage/GameRepository.h"

// Puts up to two numbers from the input into the preference store, then runs the controllers over
// them through a level, a video reward and another level start.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using VantorelLab::GameRepository;
    const auto fields = Fuzz::Fields(Fuzz::Text(data, size), 2);
    Fuzz::RunGame(
        [&fields](Engine::IPreferenceStore& store) {
            // A line that is not a whole number leaves its key unset: "12" is stored, "12x" is
            // not.
            if (const auto coins = Fuzz::Int(fields[0]))
                store.SetInt(GameRepository::GameSaveCoinsKey, *coins);
            if (const auto number = Fuzz::Int(fields[1]))
                store.SetInt(GameRepository::CurrentLevelNumberKey, *number);
        },
        [](Fuzz::Controllers& run) {
            // The level must be started first, since the keys and hints act on the current level.
            Fuzz::Dispatch([&] { run.Game.PlayCurrentCommonLevel(); },
                           [&] { Fuzz::PlayCurrentLevel(run.Game); }, [&] { run.Game.OnVideoWatched(); },
                           [&] { run.Game.PlayCurrentCommonLevel(); });
        });
    return 0;
}
