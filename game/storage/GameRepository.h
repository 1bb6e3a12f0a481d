// GameRepository.h
// Loads and stores the saved game and the statistics.
#pragma once

#include "game/storage/GameSave.h"
#include "game/storage/Statistics.h"

#include <memory>
#include <optional>
#include <string>

namespace VantorelLab
{

class IGameStorage;
struct LevelProgress;

/**
 * The coins and level number (global keys), the progress inside the last common level and the
 * daily challenge level (keys of the current language), and the statistics. Level records are
 * always written afresh from the progress of the current level.
 */
class GameRepository final
{
public:
    static constexpr const char* GameSaveCoinsKey = "gamesave-coins";
    static constexpr const char* CurrentLevelNumberKey = "gamesave-currentlevelnumber";
    static constexpr const char* LastLevelInfoKey = "gamesave-lastlevelinfo";
    static constexpr const char* DailyChallengeLevelInfoKey = "gamesave-dailychallengelevelinfo";
    static constexpr const char* StatisticsKey = "statistics";

    explicit GameRepository(std::unique_ptr<IGameStorage> gameStorage);
    ~GameRepository();

    /** Values out of range and unreadable records are reported to the store and replaced by fresh ones. */
    GameSave GetGameSave() const;
    void SetGameSave(const GameSave& gameSave);
    /** Never fails: an unreadable record gives fresh statistics. */
    Statistics LoadStatistics();
    void SaveStatistics(const Statistics& statistics);
    void CommitChanges();

private:
    /** \returns the record under `storageKey` in the current language, or none (reported when unreadable). */
    std::optional<LevelSave> TryLoadLevelSave(const std::string& storageKey) const;
    void TrySaveLevel(const LevelProgress* levelProgress, const std::string& saveKey);

    std::unique_ptr<IGameStorage> _gameStorage;
};

} // namespace VantorelLab
