// DailyChallengeRepository.cpp
// The daily challenge's two days in the game storage.
#include "game/content/DailyChallengeRepository.h"

#include "game/storage/IGameStorage.h"

namespace VantorelLab
{

DailyChallengeRepository::DailyChallengeRepository(std::unique_ptr<IGameStorage> gameStorage)
    : _gameStorage(std::move(gameStorage))
{
}

// Defaulted here rather than in the header, because destroying the `unique_ptr` needs the complete
// `IGameStorage`, which the header only forward-declares.
DailyChallengeRepository::~DailyChallengeRepository() = default;

DailyChallengeInfo DailyChallengeRepository::GetDailyChallengeInfo() const
{
    DailyChallengeInfo info;
    info.LastCompletedAt = _gameStorage->GetDateTime(LastCompletedAtKey, std::nullopt, false);
    info.LastPlayedAt = _gameStorage->GetDateTime(LastPlayedAtKey, std::nullopt, false);
    return info;
}

// The days are written independently: a first challenge started but not completed stores
// `LastPlayedAt` alone. Resetting a day to none in memory therefore does not erase it, and the
// next read brings the old day back.
void DailyChallengeRepository::SetDailyChallengeInfo(const DailyChallengeInfo& info)
{
    if (info.LastCompletedAt)
        _gameStorage->SetDateTime(LastCompletedAtKey, *info.LastCompletedAt, false);
    if (info.LastPlayedAt)
        _gameStorage->SetDateTime(LastPlayedAtKey, *info.LastPlayedAt, false);
}

} // namespace VantorelLab
