// LevelRepository.cpp
// Paths and date keys of the level files.
#include "game/content/LevelRepository.h"

#include "engine/platform/Files.h"
#include "engine/platform/PersistentData.h"

namespace VantorelLab
{

namespace
{

constexpr const char* CommonFolder = "common";
constexpr const char* ChallengeFolder = "challenge";

std::string DownloadedPath(const char* folder, const std::string& name, const char* extension)
{
    return Engine::Files::Join(Engine::PersistentData::Path(), folder, name + extension);
}

} // namespace

std::string LevelRepository::GetLocalPhotoPath(int32_t levelNumber)
{
    return Engine::Files::Join("Levels", "Photos", std::to_string(levelNumber));
}

std::string LevelRepository::GetDownloadedCommonDataPath(int32_t levelNumber)
{
    return DownloadedPath(CommonFolder, std::to_string(levelNumber), ".json");
}

std::string LevelRepository::GetDownloadedCommonPhotoPath(int32_t levelNumber)
{
    return DownloadedPath(CommonFolder, std::to_string(levelNumber), ".jpg");
}

std::string LevelRepository::GetDownloadedChallengeDataPath(Engine::DateTime value)
{
    return DownloadedPath(ChallengeFolder, GetDailyChallengeLocalKey(value), ".json");
}

std::string LevelRepository::GetDownloadedChallengePhotoPath(Engine::DateTime value)
{
    return DownloadedPath(ChallengeFolder, GetDailyChallengeLocalKey(value), ".jpg");
}

std::string LevelRepository::GetDailyChallengeLocalKey(Engine::DateTime value)
{
    return value.ToString("yyyyMMdd");
}

std::string LevelRepository::GetDailyChallengeDownloadKey(Engine::DateTime value)
{
    return value.ToString("MMdd");
}

} // namespace VantorelLab
