// master_file.cpp
// Fuzz target: a downloaded master file, read, stored as the fetch of now and used to plan the
// common level downloads.
#include "engine/core/Clock.h"
#include "fuzz/support/Fields.h"
#include "fuzz/support/GameRun.h"
#include "game/content/RemoteContentController.h"
#include "game/content/RemoteContentRepository.h"
#include "game/content/RemoteMasterFileInfo.h"
#include "game/storage/PreferenceGameStorage.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto maxLevel = VantorelLab::RemoteMasterFileInfo::ParseMaxLevel(Fuzz::Text(data, size));
    if (!maxLevel)
        return 0;
    Fuzz::RunGame(
        [&maxLevel](Engine::IPreferenceStore&) {
            VantorelLab::RemoteContentRepository(std::make_unique<VantorelLab::PreferenceGameStorage>())
                .SaveMasterFileInfo(*maxLevel, Engine::Clock::LocalNow());
        },
        [](Fuzz::Controllers& run) {
            Fuzz::Dispatch([&] { run.Remote.GetMaxRemoteLevel(); }, [&] { run.Remote.CheckMasterFile(); },
                           [&] { run.Remote.DownloadCommonLevels(); },
                           [&] { run.Remote.NotifyAboutNewLevels(); });
        });
    return 0;
}
