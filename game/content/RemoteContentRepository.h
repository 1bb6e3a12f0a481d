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

    /**
     * The range a stored highest downloaded level must lie in. Start-up registers every level up to
     * it without looking at files, so a damaged huge value would cost memory and time at each start;
     * the ceiling is far above any catalogue the content server publishes.
     */
    static constexpr int32_t MinDownloadedCommonLevel = 0;
    static constexpr int32_t MaxDownloadedCommonLevel = 100'000;
    /**
     * How far after today a stored latest daily challenge date may lie. Start-up registers a level
     * for every day up to it; the downloads look a week ahead, and a clock put back keeps a year.
     */
    static constexpr int32_t MaxDailyChallengeDaysAhead = 366;

    explicit RemoteContentRepository(std::unique_ptr<IGameStorage> gameStorage);
    ~RemoteContentRepository();

    /** \returns none while no maximum above 0 or no fetch time is stored: the master file is fetched again.
     */
    std::optional<RemoteMasterFileInfo> GetMasterFileInfo() const;
    void SaveMasterFileInfo(int32_t maxLevel, Engine::DateTime lastFetchedAt);
    /** The stored highest downloaded level, brought into its range (logged) when it lies outside. */
    int32_t GetMaxDownloadedCommonLevel() const;
    void SetMaxDownloadedLevel(int32_t value);
    /** The stored latest daily challenge date, at most `MaxDailyChallengeDaysAhead` after today (logged). */
    std::optional<Engine::DateTime> GetLatestDownloadedDailyChallengeDate() const;
    void SetLatestDownloadedDailyChallengeDate(Engine::DateTime value);

private:
    std::unique_ptr<IGameStorage> _gameStorage;
};

} // namespace VantorelLab
