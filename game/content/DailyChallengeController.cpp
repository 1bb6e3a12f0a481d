// DailyChallengeController.cpp
// The daily challenge's days: availability, played today, and the reset on a new day.
#include "game/content/DailyChallengeController.h"

#include "engine/core/Clock.h"
#include "game/content/DailyChallengeRepository.h"
#include "game/level/Level.h"
#include "game/rules/GameController.h"
#include "game/storage/PreferenceGameStorage.h"

namespace VantorelLab
{

// Tracks the days on which the daily challenge was last played and last completed, and answers
// availability by comparing them with today. The record is loaded on waking, changed in memory as
// levels start and finish, and written back on pause and quit.
DailyChallengeController::DailyChallengeController()
    : _repository(std::make_unique<DailyChallengeRepository>(std::make_unique<PreferenceGameStorage>()))
{
}

DailyChallengeController::~DailyChallengeController() = default;

void DailyChallengeController::Awake()
{
    SingletonComponent::Awake();
    Load();
}

void DailyChallengeController::OnApplicationPause(bool paused)
{
    if (paused)
        Save();
}

void DailyChallengeController::OnApplicationQuit()
{
    Save();
}

bool DailyChallengeController::IsDailyChallengeAvailable() const
{
    // Only completion counts: a challenge started today but unfinished stays available.
    return DailyChallengeInfo.LastCompletedAt != Engine::Clock::Today();
}

bool DailyChallengeController::HasPlayedToday() const
{
    return DailyChallengeInfo.LastPlayedAt == Engine::Clock::Today();
}

void DailyChallengeController::OnPlayDailyChallenge(Level& level)
{
    // Read once, so that the check and the stored day agree even across midnight.
    const Engine::DateTime today = Engine::Clock::Today();
    if (DailyChallengeInfo.LastPlayedAt != today)
    {
        // Progress is held in both the game save and the level, so both are cleared, or an earlier
        // day's letters could return.
        if (GameController* gameController = GameController::Instance())
            gameController->GameSave.DailyChallengeSave.reset();
        level.DailyChallengeProgress = nullptr;
    }
    DailyChallengeInfo.LastPlayedAt = today;
}

void DailyChallengeController::OnLevelCompleted(const Level& level)
{
    // Uses the day of play, not of finishing: a challenge started at 23:55 on the 4th and finished
    // at 00:05 counts for the 4th, leaving the 5th's available.
    if (level.IsDailyChallenge())
        DailyChallengeInfo.LastCompletedAt = DailyChallengeInfo.LastPlayedAt;
}

void DailyChallengeController::Load()
{
    DailyChallengeInfo = _repository->GetDailyChallengeInfo();
}

void DailyChallengeController::Save()
{
    _repository->SetDailyChallengeInfo(DailyChallengeInfo);
}

} // namespace VantorelLab
