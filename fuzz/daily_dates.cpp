// daily_dates.cpp
// Fuzz target: the daily challenge's two stored days (last completed, last played; a line each),
// read at start-up and asked what the player may play today.
#include "engine/platform/IPreferenceStore.h"
#include "fuzz/support/Fields.h"
#include "fuzz/support/GameRun.h"
#include "game/content/DailyChallengeController.h"
#include "game/content/DailyChallengeRepository.h"
#include "game/rules/GameController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using VantorelLab::DailyChallengeRepository;
    const auto fields = Fuzz::Fields(Fuzz::Text(data, size), 2);
    Fuzz::RunGame(
        [&fields](Engine::IPreferenceStore& store) {
            store.SetString(DailyChallengeRepository::LastCompletedAtKey, fields[0]);
            store.SetString(DailyChallengeRepository::LastPlayedAtKey, fields[1]);
        },
        [](Fuzz::Controllers& run) {
            Fuzz::Dispatch([&] { run.Daily.IsDailyChallengeAvailable(); },
                           [&] { run.Daily.HasPlayedToday(); }, [&] { run.Game.PlayDailyChallenge(); },
                           [&] { run.Daily.Save(); }, [&] { run.Daily.Load(); });
        });
    return 0;
}
