// RemoteContentController.h
// Grows the level catalogue from the content server on four repeating timers.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/routine/Routine.h"
#include "game/rules/GameSettings.h"
#include "game/ui/RoutineUtils.h"
#include "game/ui/SingletonComponent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace VantorelLab
{

class DownloadItem;
class RemoteContentRepository;

/**
 * Re-reads the server's master file, downloads the common levels ahead of the player and the daily
 * challenges of the coming days, and tells the game controller when new levels are on the device.
 * Each kind of run is exclusive: a timer that fires while its run is in progress only logs. It must
 * be created before the game controller, whose catalogue reads the download maxima loaded here.
 */
class RemoteContentController final : public SingletonComponent<RemoteContentController>
{
public:
    // Scene settings, in seconds.
    int32_t MasterFileUpdatePeriodSeconds = 3600;
    int32_t MasterFileCheckIntervalSeconds = 300;
    int32_t DownloadNewCommonLevelsInitialDelaySeconds = 15;
    int32_t DownloadNewCommonLevelsIntervalSeconds = 300;
    int32_t DownloadNewDailyChallengeLevelsInitialDelaySeconds = 15;
    int32_t DownloadNewDailyChallengeLevelsIntervalSeconds = 300;
    int32_t CheckNewLevelsInitialDelaySeconds = 30;
    int32_t CheckNewLevelsIntervalSeconds = 60;

    // One listener each; assigning replaces the previous one.
    std::function<void(int32_t maxLevel)> OnCommonLevelsDownloaded;
    std::function<void()> OnCommonLevelsDownloadStarted;
    std::function<void()> OnCommonLevelsDownloadFailed;
    std::function<void(Engine::DateTime date)> OnDailyLevelsDownloaded;
    std::function<void()> OnDailyChallengeLevelsDownloadStarted;
    std::function<void()> OnDailyChallengeLevelsDownloadFailed;

    RemoteContentController();
    ~RemoteContentController() override;

    /** The last common run stopped at a level that failed. */
    bool LevelsDownloadErrorOccurred() const { return _levelsDownloadErrorOccurred; }
    /** The last daily challenge run stopped at a date that failed. */
    bool DailyChallengeLevelsDownloadErrorOccurred() const
    {
        return _dailyChallengeLevelsDownloadErrorOccurred;
    }

    /** The highest common level whose two files are on the device; 0 when none. */
    int32_t GetMaxDownloadedLevel() const { return _maxDownloadedCommonLevel; }
    /** The latest date whose daily challenge files are on the device. */
    std::optional<Engine::DateTime> GetLatestDownloadedDailyChallengeDate() const
    {
        return _latestDownloadedDailyChallengeDate;
    }
    /** The stored master file's maximum; 0 when there is none. */
    int32_t GetMaxRemoteLevel();

    // The timers' targets; each may also be called directly.
    void CheckMasterFile();
    void DownloadCommonLevels();
    void DownloadDailyChallengeLevels();
    void NotifyAboutNewLevels();

    Engine::Routine DownloadMasterFileRoutine();
    Engine::Routine DownloadCommonLevelsRoutine(int32_t fromLevel, int32_t toLevel);
    Engine::Routine DownloadDailyChallengeLevelsRoutine(Engine::DateTime fromDate, Engine::DateTime toDate);

    /** Writes the download maxima; the master file info is written as soon as it is fetched. */
    void Save();

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    /** One level of a download run: what the log calls it, its files and what the run records. */
    struct RunLevel
    {
        std::string Description;
        /** What the URL formats are filled in with. */
        std::string Key;
        std::string DataUrlFormat;
        std::string PhotoUrlFormat;
        std::string DataPath;
        std::string PhotoPath;
        /** Records the level as on the device, once both files are in and playable. */
        std::function<void()> Downloaded;
    };

    /**
     * Downloads the `count` levels of a run, `level(i)` naming the i-th, one after another; the first
     * that fails sets `errorOccurred`, calls `failed` and ends the run.
     */
    Engine::Routine DownloadLevelsRoutine(int32_t count, std::function<RunLevel(int32_t index)> level,
                                          bool& errorOccurred, const std::function<void()>& failed);
    /**
     * Downloads a level's data, then its photo, and checks that the two make a playable level, the
     * data while the photo is on its way; otherwise deletes both files.
     */
    static Engine::Routine DownloadLevelFilesRoutine(DownloadItem& data, DownloadItem& photo, bool& complete);
    /** The end of a common or daily run: announces the new levels or reports the failure. */
    RoutineUtils::DoneCallback RunEnded(const std::function<void()>& failed, const std::string& warningStart);

    int32_t _maxDownloadedCommonLevel = 0;
    std::optional<Engine::DateTime> _latestDownloadedDailyChallengeDate;
    int32_t _totalNumberOfCommonBundledLevels = 0;
    bool _isDownloadingCommonLevels = false;
    bool _isDownloadingDailyChallengeLevels = false;
    bool _isDownloadingMasterLevel = false;
    bool _levelsDownloadErrorOccurred = false;
    bool _dailyChallengeLevelsDownloadErrorOccurred = false;
    /** A daily run fetched a day again that the catalogue may hold unreadable: the next check tells it. */
    bool _dailyChallengeLevelsFetchedAgain = false;
    /** A copy taken from the game controller at start; the constructor values until then. */
    GameSettings _gameSettings;
    std::unique_ptr<RemoteContentRepository> _repository;
};

} // namespace VantorelLab
