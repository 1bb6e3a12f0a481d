// LevelRepository.h
// The level catalogue, and where every level file lives on the device.
#pragma once

#include "engine/core/DateTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace VantorelLab
{

class Level;

/**
 * The catalogue: the common levels in play order (the packed ones, then the downloaded ones) and
 * the daily challenge levels by day. Downloaded levels are registered by number or day without
 * touching their files, which are read when a level's contents are first needed.
 *
 * It also names every level file: packed photos in the resources, downloaded common levels in "common"
 * and daily challenge levels in "challenge" under the persistent data folder. Date keys use the
 * Gregorian calendar and ASCII digits whatever the device's culture, as the content server does.
 */
class LevelRepository final
{
public:
    /** The packed resources folder of the level texts; their photos are in its "Photos". */
    static constexpr const char* BundledLevelsFolder = "Levels";

    LevelRepository();
    ~LevelRepository();

    /** The packed levels, then the downloaded ones up to the remote content controller's maxima. */
    void Initialize();
    /** \returns the level with that number (from 1), or none beyond the catalogue. */
    Level* GetCommonLevel(int32_t commonLevelNumber) const;
    /** \returns a level drawn from the levels at least `levelOffset` away from the current one. */
    Level* GetRandomCommonLevel(int32_t currentLevelNumber, int32_t levelOffset) const;
    int32_t GetTotalNumberOfLevels() const;
    int32_t GetTotalNumberOfCommonBundledLevels() const;
    /** The latest day with a registered daily challenge level; none before the first. */
    std::optional<Engine::DateTime> GetLastDailyChallengeDate() const;
    /** Registers the downloaded common levels after the last one up to `maxFetchedLevel`. */
    void LoadDownloadedCommonLevels(std::optional<int32_t> maxFetchedLevel);
    /** Registers a daily challenge level for every day from today up to `maxFetchedDate`. */
    void LoadDownloadedDailyLevels(std::optional<Engine::DateTime> maxFetchedDate);
    /** Today's daily challenge level, or none. */
    Level* GetCurrentDailyChallengeLevel() const;

    /** The packed photo of a level: "Levels/Photos/<n>". */
    static std::string GetLocalPhotoPath(int32_t levelNumber);
    static std::string GetDownloadedCommonDataPath(int32_t levelNumber);
    static std::string GetDownloadedCommonPhotoPath(int32_t levelNumber);
    /** The same files in `dataFolder`: a run of many levels asks for the data folder once. */
    static std::string GetDownloadedCommonDataPath(const std::string& dataFolder, int32_t levelNumber);
    static std::string GetDownloadedCommonPhotoPath(const std::string& dataFolder, int32_t levelNumber);
    static std::string GetDownloadedChallengeDataPath(Engine::DateTime value);
    static std::string GetDownloadedChallengePhotoPath(Engine::DateTime value);
    /** "yyyyMMdd": names the day's files and keys the day's level in the catalogue. */
    static std::string GetDailyChallengeLocalKey(Engine::DateTime value);
    /** "MMdd": fills the daily challenge addresses and becomes the level's `DailyChallengeKey`. */
    static std::string GetDailyChallengeDownloadKey(Engine::DateTime value);

private:
    void LoadBundledLevels();

    /** The common levels by number; a downloaded one is made on first use, and stays empty until then. */
    mutable std::vector<std::unique_ptr<Level>> _levels;
    /** Where the downloaded common levels were registered from. */
    std::string _downloadsFolder;
    std::unordered_map<std::string, std::unique_ptr<Level>> _dailyChallengeLevels;
    std::optional<Engine::DateTime> _lastDailyChallengeDate;
    int32_t _totalNumberOfCommonBundledLevels = 0;
};

} // namespace VantorelLab
