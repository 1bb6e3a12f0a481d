// download_bookkeeping.cpp
// Fuzz target: the stored download bookkeeping, one value a line (the master file's maximum and
// fetch time, the highest downloaded common level, the latest downloaded daily challenge day),
// read at start-up and used to plan the next downloads.
#include "engine/platform/IPreferenceStore.h"
#include "fuzz/support/Fields.h"
#include "fuzz/support/GameRun.h"
#include "game/content/RemoteContentController.h"
#include "game/content/RemoteContentRepository.h"
#include "game/rules/GameController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using VantorelLab::RemoteContentRepository;
    const auto fields = Fuzz::Fields(Fuzz::Text(data, size), 4);
    Fuzz::RunGame(
        [&fields](Engine::IPreferenceStore& store) {
            if (const auto maxLevel = Fuzz::Int(fields[0]))
                store.SetInt(RemoteContentRepository::MaxLevelKey, *maxLevel);
            store.SetString(RemoteContentRepository::LastFetchedAtKey, fields[1]);
            if (const auto downloaded = Fuzz::Int(fields[2]))
                store.SetInt(RemoteContentRepository::MaxDownloadedCommonLevelKey, *downloaded);
            store.SetString(RemoteContentRepository::LatestDownloadedDailyChallengeDateKey, fields[3]);
        },
        [](Fuzz::Controllers& run) {
            Fuzz::Dispatch([&] { run.Remote.GetMaxRemoteLevel(); }, [&] { run.Remote.CheckMasterFile(); },
                           [&] { run.Remote.DownloadCommonLevels(); },
                           [&] { run.Remote.DownloadDailyChallengeLevels(); },
                           [&] { run.Remote.NotifyAboutNewLevels(); },
                           [&] { run.Game.PlayCurrentCommonLevel(); },
                           [&] { run.Game.PlayDailyChallenge(); });
        });
    return 0;
}
