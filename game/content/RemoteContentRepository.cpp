// RemoteContentRepository.cpp
// The remote content keys and their defaults.
#include "game/content/RemoteContentRepository.h"

#include "engine/core/Clock.h"
#include "engine/core/TimeSpan.h"
#include "game/storage/IGameStorage.h"
#include "game/ui/CommonLogger.h"

#include <fmt/format.h>

#include <algorithm>

namespace VantorelLab
{

// Keeps the remembered state of remote content as separate entries in the game storage it owns.
// The setters write values as given, while the getters judge them on each read, so a damaged or
// outdated value is handled there. Nothing is cached here: each call goes to storage, and the
// fetch time and daily challenge date are also compared with the current clock.
RemoteContentRepository::RemoteContentRepository(std::unique_ptr<IGameStorage> gameStorage)
    : _gameStorage(std::move(gameStorage))
{
}

RemoteContentRepository::~RemoteContentRepository() = default;

std::optional<RemoteMasterFileInfo> RemoteContentRepository::GetMasterFileInfo() const
{
    const int32_t maxLevel = _gameStorage->GetInt(MaxLevelKey, 0, false);
    const std::optional<Engine::DateTime> lastFetchedAt =
        _gameStorage->GetDateTime(LastFetchedAtKey, std::nullopt, false);
    if (maxLevel <= 0 || !lastFetchedAt)
        return std::nullopt;
    // A clock set back, or a record from a phone whose clock was ahead: new levels must not wait for it.
    if (lastFetchedAt->Ticks() - Engine::Clock::LocalNow().Ticks() > Engine::TimeSpan::TicksPerDay)
    {
        _gameStorage->ReportUnreadable(
            LastFetchedAtKey,
            fmt::format("is {0}, more than a day ahead of the clock; it is removed",
                        lastFetchedAt->ToString("yyyy-MM-dd HH:mm")),
            false);
        // With the time gone, later calls return none until SaveMasterFileInfo stores a new one,
        // even if the level is still there.
        _gameStorage->DeleteKey(LastFetchedAtKey, false);
        return std::nullopt;
    }
    return RemoteMasterFileInfo{maxLevel, *lastFetchedAt};
}

// The two entries form one record: GetMasterFileInfo needs both, and a level of 0 saved here reads
// back as none.
void RemoteContentRepository::SaveMasterFileInfo(int32_t maxLevel, Engine::DateTime lastFetchedAt)
{
    _gameStorage->SetInt(MaxLevelKey, maxLevel, false);
    _gameStorage->SetDateTime(LastFetchedAtKey, lastFetchedAt, false);
}

int32_t RemoteContentRepository::GetMaxDownloadedCommonLevel() const
{
    return _gameStorage->GetIntInRange(MaxDownloadedCommonLevelKey, 0, MinDownloadedCommonLevel,
                                       MaxDownloadedCommonLevel, false);
}

void RemoteContentRepository::SetMaxDownloadedLevel(int32_t value)
{
    _gameStorage->SetInt(MaxDownloadedCommonLevelKey, value, false);
}

std::optional<Engine::DateTime> RemoteContentRepository::GetLatestDownloadedDailyChallengeDate() const
{
    const std::optional<Engine::DateTime> stored =
        _gameStorage->GetDateTime(LatestDownloadedDailyChallengeDateKey, std::nullopt, false);
    // Counted in ticks: near the end of the calendar, days ahead of today may not exist.
    const Engine::DateTime latest = Engine::DateTime::FromTicks(
        std::min(Engine::DateTime::MaxTicks, Engine::Clock::Today().Ticks() +
                                                 MaxDailyChallengeDaysAhead * Engine::TimeSpan::TicksPerDay));
    // A missing date takes this branch too, so the caller gets none rather than the limit.
    if (!stored || *stored <= latest)
        return stored;
    CommonLogger::LogWarn(fmt::format(
        "Stored latest daily challenge date {0} is more than {1} days ahead; {2} is "
        "used instead",
        stored->ToString("yyyy-MM-dd"), MaxDailyChallengeDaysAhead, latest.ToString("yyyy-MM-dd")));
    // The limit is not written back, so it moves with today: a date 400 days ahead is capped now,
    // but returned as stored 34 days later, when it is 366 days ahead.
    return latest;
}

void RemoteContentRepository::SetLatestDownloadedDailyChallengeDate(Engine::DateTime value)
{
    _gameStorage->SetDateTime(LatestDownloadedDailyChallengeDateKey, value, false);
}

} // namespace VantorelLab
