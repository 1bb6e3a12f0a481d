// GameRepository.cpp
// The saved game's keys and records in the game storage.
#include "game/storage/GameRepository.h"

#include "game/level/Level.h"
#include "game/rules/GameController.h"
#include "game/storage/IGameStorage.h"
#include "game/ui/CommonLogger.h"

#include <fmt/format.h>

#include <limits>

namespace VantorelLab
{

// Moves coins, level number, level progress and statistics between memory and a key/value storage
// that this object owns and that must not be null. Numbers are stored directly and range-checked
// on loading, while level progress and statistics travel as JSON text. Saving takes the numbers
// from the given `GameSave` but the level records from the controller's current level. JSON
// failures do not reach the caller: a failed load is reported and yields no record or fresh
// statistics, a failed save is logged. Setters only hand values to the storage; `CommitChanges`
// asks it to persist them.
GameRepository::GameRepository(std::unique_ptr<IGameStorage> gameStorage)
    : _gameStorage(std::move(gameStorage))
{
}

// Defined here because destroying the `unique_ptr` needs the complete `IGameStorage`, which the
// header only declares.
GameRepository::~GameRepository() = default;

GameSave GameRepository::GetGameSave() const
{
    GameSave gameSave;
    const GameController* controller = GameController::Instance();
    // Without a controller, the default of a freshly built settings object is used.
    const int32_t startingCoins =
        controller ? controller->GameSettings.StartingCoins : GameSettings().StartingCoins;
    constexpr int32_t largest = std::numeric_limits<int32_t>::max();
    // The starting coins apply only when nothing is stored. A stored -5 is reported and becomes 0,
    // the nearer end, not the starting amount.
    gameSave.Coins = _gameStorage->GetIntInRange(GameSaveCoinsKey, startingCoins, 0, largest, false);
    // Level numbers count from 1: below it the catalogue would never have a current level.
    gameSave.CurrentLevelNumber = _gameStorage->GetIntInRange(CurrentLevelNumberKey, 1, 1, largest, false);
    gameSave.LastLevelSave = TryLoadLevelSave(LastLevelInfoKey);
    gameSave.DailyChallengeSave = TryLoadLevelSave(DailyChallengeLevelInfoKey);
    return gameSave;
}

// Ignores the two level records inside `gameSave`; those are a snapshot from loading and may be
// older than the running level.
void GameRepository::SetGameSave(const GameSave& gameSave)
{
    _gameStorage->SetInt(GameSaveCoinsKey, gameSave.Coins, false);
    _gameStorage->SetInt(CurrentLevelNumberKey, gameSave.CurrentLevelNumber, false);
    const GameController* controller = GameController::Instance();
    const Level* currentLevel = controller ? controller->CurrentLevel : nullptr;
    // A null progress leaves its key untouched, so playing a daily challenge without common
    // progress keeps the last common record, and the reverse.
    TrySaveLevel(currentLevel ? currentLevel->CommonProgress.get() : nullptr, LastLevelInfoKey);
    TrySaveLevel(currentLevel ? currentLevel->DailyChallengeProgress.get() : nullptr,
                 DailyChallengeLevelInfoKey);
}

Statistics GameRepository::LoadStatistics()
{
    const std::string text = _gameStorage->GetString(StatisticsKey, "", false);
    // No stored text is the normal first run, so it is not reported.
    if (text.empty())
        return {};
    try
    {
        return nlohmann::json::parse(text).get<Statistics>();
    }
    catch (const std::exception& failure)
    {
        _gameStorage->ReportUnreadable(
            StatisticsKey,
            fmt::format("is no statistics record ({0}); fresh statistics are used", failure.what()), false);
        return {};
    }
}

void GameRepository::SaveStatistics(const Statistics& statistics)
{
    try
    {
        // The text is complete before `SetString` is called, so a failing conversion leaves the
        // earlier record in place.
        _gameStorage->SetString(StatisticsKey, nlohmann::ordered_json(statistics).dump(), false);
    }
    catch (const std::exception& failure)
    {
        CommonLogger::LogWarn(fmt::format("Could not save statistics: {0}", failure.what()));
    }
}

void GameRepository::CommitChanges()
{
    _gameStorage->CommitChanges();
}

std::optional<LevelSave> GameRepository::TryLoadLevelSave(const std::string& storageKey) const
{
    const std::string text = _gameStorage->GetString(storageKey, "", true);
    if (text.empty())
        return std::nullopt;
    try
    {
        // Throws for malformed text and for missing members alike: {"LevelNumber":3} parses but
        // has no "WordSaves", so the result is no record.
        return nlohmann::json::parse(text).get<LevelSave>();
    }
    catch (const std::exception& failure)
    {
        _gameStorage->ReportUnreadable(
            storageKey, fmt::format("is no level record ({0}); the level starts afresh", failure.what()),
            true);
        return std::nullopt;
    }
}

void GameRepository::TrySaveLevel(const LevelProgress* levelProgress, const std::string& saveKey)
{
    if (!levelProgress)
        return;
    try
    {
        // `GenerateLevelSave` logs its own failure and passes it on; the catch below keeps it from
        // the caller.
        const auto levelSave = GameSave::GenerateLevelSave(levelProgress);
        const std::string text = levelSave ? nlohmann::ordered_json(*levelSave).dump() : std::string();
        // An empty text would read back as no record, so nothing is written and the earlier record
        // survives.
        if (!text.empty())
            _gameStorage->SetString(saveKey, text, true);
    }
    catch (const std::exception& failure)
    {
        CommonLogger::LogError(fmt::format("Error occurred while saving level: {0}", failure.what()));
    }
}

} // namespace VantorelLab
