// LevelRepository.h
// The level catalogue, and where every level file lives on the device.
#pragma once

#include "engine/core/DateTime.h"

#include <cstdint>
#include <string>

namespace VantorelLab
{

/**
 * Names every level file: packed photos in the resources, downloaded common levels in "common"
 * and daily challenge levels in "challenge" under the persistent data folder. Date keys use the
 * Gregorian calendar and ASCII digits whatever the device's culture, as the content server does.
 */
class LevelRepository final
{
public:
    /** The packed photo of a level: "Levels/Photos/<n>". */
    static std::string GetLocalPhotoPath(int32_t levelNumber);
    static std::string GetDownloadedCommonDataPath(int32_t levelNumber);
    static std::string GetDownloadedCommonPhotoPath(int32_t levelNumber);
    static std::string GetDownloadedChallengeDataPath(Engine::DateTime value);
    static std::string GetDownloadedChallengePhotoPath(Engine::DateTime value);
    /** "yyyyMMdd": names the day's files and keys the day's level in the catalogue. */
    static std::string GetDailyChallengeLocalKey(Engine::DateTime value);
    /** "MMdd": fills the daily challenge addresses and becomes the level's `DailyChallengeKey`. */
    static std::string GetDailyChallengeDownloadKey(Engine::DateTime value);
};

} // namespace VantorelLab
