// LevelRepository.cpp
// The catalogue of packed and downloaded levels, and the paths and date keys of the level files.
#include "game/content/LevelRepository.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Files.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Resources.h"
#include "game/content/RemoteContentController.h"
#include "game/level/Level.h"
#include "game/ui/CommonLogger.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace VantorelLab
{

namespace
{

constexpr const char* CommonFolder = "common";
constexpr const char* ChallengeFolder = "challenge";

std::string DownloadedPath(const std::string& dataFolder, const char* folder, const std::string& name,
                           const char* extension)
{
    return Engine::Files::Join(dataFolder, folder, name + extension);
}

std::string DownloadedPath(const char* folder, const std::string& name, const char* extension)
{
    return DownloadedPath(Engine::PersistentData::Path(), folder, name, extension);
}

// Asking for the data folder makes sure it exists, a file-system call: a long registration asks once.
std::string CommonLevelPath(const std::string& dataFolder, int32_t levelNumber, const char* extension)
{
    return DownloadedPath(dataFolder, CommonFolder, std::to_string(levelNumber), extension);
}

// \returns the level number a packed level text is named by ("12", never "012" or "+12"), or none.
std::optional<int32_t> ParseLevelNumber(const std::string& name)
{
    int32_t number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (error != std::errc() || end != name.data() + name.size() || name.starts_with('0'))
        return std::nullopt;
    return number;
}

} // namespace

LevelRepository::LevelRepository() = default;

LevelRepository::~LevelRepository() = default;

void LevelRepository::Initialize()
{
    LoadBundledLevels();
    LoadDownloadedCommonLevels(std::nullopt);
    LoadDownloadedDailyLevels(std::nullopt);
}

void LevelRepository::LoadBundledLevels()
{
    std::vector<Engine::TextAsset> assets = Engine::Resources::LoadTextAssets(BundledLevelsFolder);
    const auto count = static_cast<int32_t>(assets.size());
    std::vector<std::string*> byNumber(assets.size(), nullptr);
    for (Engine::TextAsset& asset : assets)
    {
        const std::optional<int32_t> number = ParseLevelNumber(asset.Name);
        if (!number || *number < 1 || *number > count)
        {
            CommonLogger::LogError(fmt::format(
                "Packed level \"{0}\" is not named by a level number from 1 to {1}", asset.Name, count));
            continue;
        }
        byNumber[static_cast<size_t>(*number - 1)] = &asset.Text;
    }
    // A level's number is its place in the catalogue, so the packed levels end at the first missing
    // number: a level after the gap would otherwise be played under the number before it.
    const auto gap = std::find(byNumber.begin(), byNumber.end(), nullptr);
    for (auto after = gap; after != byNumber.end(); ++after)
        if (*after)
            CommonLogger::LogError(fmt::format("Packed level {0} is left out: level {1} is missing",
                                               after - byNumber.begin() + 1, gap - byNumber.begin() + 1));
    _levels.reserve(assets.size());
    for (auto text = byNumber.begin(); text != gap; ++text)
        _levels.push_back(std::make_unique<Level>(LevelData::FromResources(std::move(**text))));
    _totalNumberOfCommonBundledLevels = static_cast<int32_t>(_levels.size());
}

void LevelRepository::LoadDownloadedCommonLevels(std::optional<int32_t> maxFetchedLevel)
{
    int32_t max = 0;
    if (maxFetchedLevel)
        max = *maxFetchedLevel;
    else if (const RemoteContentController* remoteContentController = RemoteContentController::Instance())
        max = remoteContentController->GetMaxDownloadedLevel();
    const int32_t count = GetTotalNumberOfLevels();
    if (max - count <= 0)
        return;
    // Registered by number alone: a player opens few of up to 100,000 downloaded levels, so each gets its
    // level and paths when it is first asked for.
    _downloadsFolder = Engine::PersistentData::Path();
    _levels.resize(static_cast<size_t>(max));
    if (maxFetchedLevel)
        CommonLogger::Log(fmt::format("Successfully added {0} levels to database", max - count));
}

void LevelRepository::LoadDownloadedDailyLevels(std::optional<Engine::DateTime> maxFetchedDate)
{
    std::optional<Engine::DateTime> max = maxFetchedDate;
    if (!max)
        if (const RemoteContentController* remoteContentController = RemoteContentController::Instance())
            max = remoteContentController->GetLatestDownloadedDailyChallengeDate();
    if (!max)
        return;
    for (Engine::DateTime day = Engine::Clock::Today(); day <= *max; day = day.AddDays(1))
    {
        std::unique_ptr<LevelData> levelData = LevelData::FromDownloads(
            GetDownloadedChallengeDataPath(day), GetDownloadedChallengePhotoPath(day), true);
        levelData->DailyChallengeKey = GetDailyChallengeDownloadKey(day);
        // A day registered before keeps its level, and with it the progress made in it, unless its
        // files were unreadable: then they have been downloaded again and are read afresh.
        std::unique_ptr<Level>& level = _dailyChallengeLevels[GetDailyChallengeLocalKey(day)];
        if (!level || !level->HasWords())
            level = std::make_unique<Level>(std::move(levelData));
        _lastDailyChallengeDate = day;
    }
    if (maxFetchedDate)
        CommonLogger::Log(fmt::format("Successfully added daily challenge levels up to {0}",
                                      Engine::Culture::GeneralDateTime(*max)));
}

Level* LevelRepository::GetCommonLevel(int32_t commonLevelNumber) const
{
    if (commonLevelNumber < 1 || commonLevelNumber > GetTotalNumberOfLevels())
        return nullptr; // not in the catalogue (yet)
    std::unique_ptr<Level>& level = _levels[static_cast<size_t>(commonLevelNumber - 1)];
    if (!level)
        level = std::make_unique<Level>(LevelData::FromDownloads(
            CommonLevelPath(_downloadsFolder, commonLevelNumber, ".json"),
            CommonLevelPath(_downloadsFolder, commonLevelNumber, ".jpg"), false, commonLevelNumber));
    return level.get();
}

Level* LevelRepository::GetRandomCommonLevel(int32_t currentLevelNumber, int32_t levelOffset) const
{
    const int32_t count = GetTotalNumberOfLevels();
    const int32_t start = currentLevelNumber + levelOffset;
    int32_t lower = start;
    int32_t upper = count;
    if (count < start)
    {
        lower = 1;
        upper = currentLevelNumber - levelOffset > 0 ? currentLevelNumber - levelOffset : count;
    }
    // With no levels at all the range is empty and the draw gives its lower end, 1.
    return GetCommonLevel(Engine::Random::Range(lower, upper + 1));
}

int32_t LevelRepository::GetTotalNumberOfLevels() const
{
    return static_cast<int32_t>(_levels.size());
}

int32_t LevelRepository::GetTotalNumberOfCommonBundledLevels() const
{
    return _totalNumberOfCommonBundledLevels;
}

std::optional<Engine::DateTime> LevelRepository::GetLastDailyChallengeDate() const
{
    return _lastDailyChallengeDate;
}

Level* LevelRepository::GetCurrentDailyChallengeLevel() const
{
    const Engine::DateTime today = Engine::Clock::Today();
    const auto found = _dailyChallengeLevels.find(GetDailyChallengeLocalKey(today));
    if (found == _dailyChallengeLevels.end())
        return nullptr;
    // Its file may be gone or never have come (the device's clock went back past the downloads):
    // such a level could never be completed, so it is not offered until it is downloaded again.
    if (!found->second->HasWords())
    {
        CommonLogger::LogWarn("Today's daily challenge level has no words to play: " +
                              GetDownloadedChallengeDataPath(today));
        return nullptr;
    }
    return found->second.get();
}

std::string LevelRepository::GetLocalPhotoPath(int32_t levelNumber)
{
    return Engine::Files::Join(BundledLevelsFolder, "Photos", std::to_string(levelNumber));
}

std::string LevelRepository::GetDownloadedCommonDataPath(int32_t levelNumber)
{
    return GetDownloadedCommonDataPath(Engine::PersistentData::Path(), levelNumber);
}

std::string LevelRepository::GetDownloadedCommonPhotoPath(int32_t levelNumber)
{
    return GetDownloadedCommonPhotoPath(Engine::PersistentData::Path(), levelNumber);
}

std::string LevelRepository::GetDownloadedCommonDataPath(const std::string& dataFolder, int32_t levelNumber)
{
    return CommonLevelPath(dataFolder, levelNumber, ".json");
}

std::string LevelRepository::GetDownloadedCommonPhotoPath(const std::string& dataFolder, int32_t levelNumber)
{
    return CommonLevelPath(dataFolder, levelNumber, ".jpg");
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
