// RemoteContentRepository.h
// The remote content bookkeeping in storage: the master file and the download maxima.
#pragma once

#include "engine/core/DateTime.h"
#include "game/content/RemoteMasterFileInfo.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace VantorelLab
{

class IGameStorage;

/** Every key is global: downloaded levels serve every language. */
class RemoteContentRepository final
{
public:
    static constexpr const char* MaxLevelKey = "remotemasterfileinfo-maxlevel";
    static constexpr const char* LastFetchedAtKey = "remotemasterfileinfo-lastfetchedat";
    static constexpr const char* MaxDownloadedCommonLevelKey = "remote-maxdownloadedcommonlevel";
    static constexpr const char* LatestDownloadedDailyChallengeDateKey =
        "remote-latestdownloadeddailychallengedate";

    explicit RemoteContentRepository(std::unique_ptr<IGameStorage> gameStorage);
    ~RemoteContentRepository();

    /** \returns none while no maximum above 0 or no fetch time is stored: the master file is fetched again.
     */
    std::optional<RemoteMasterFileInfo> GetMasterFileInfo() const;
    void SaveMasterFileInfo(int32_t maxLevel, Engine::DateTime lastFetchedAt);
    int32_t GetMaxDownloadedCommonLevel() const;
    void SetMaxDownloadedLevel(int32_t value);
    std::optional<Engine::DateTime> GetLatestDownloadedDailyChallengeDate() const;
    void SetLatestDownloadedDailyChallengeDate(Engine::DateTime value);

private:
    std::unique_ptr<IGameStorage> _gameStorage;
};

} // namespace VantorelLab
