// SoakLedger.cpp
// The soak's account: pending bookings become kept at a save and are lost at a crash.
#include "tests/e2e/soak/SoakLedger.h"

namespace EndToEnd
{

// Moves bookings between three accounts: each booking enters the pending one, and a save or a
// crash adds that to the saved or the lost account and then empties it, so a booking sits in only
// one of them.
SoakAccount& SoakAccount::operator+=(const SoakAccount& other)
{
    // A field added to the account must be summed here too, or a save would drop it.
    Levels += other.Levels;
    LevelRewards += other.LevelRewards;
    Videos += other.Videos;
    VideoRewards += other.VideoRewards;
    Hints += other.Hints;
    Prices += other.Prices;
    DailyChallenges += other.DailyChallenges;
    DailyRewards += other.DailyRewards;
    return *this;
}

void SoakLedger::CompleteLevel(int64_t reward)
{
    ++_pending.Levels;
    _pending.LevelRewards += reward;
}

void SoakLedger::CompleteDailyChallenge(int64_t reward)
{
    ++_pending.DailyChallenges;
    _pending.DailyRewards += reward;
}

void SoakLedger::WatchVideo(int64_t reward)
{
    ++_pending.Videos;
    _pending.VideoRewards += reward;
}

void SoakLedger::BuyHint(int64_t price)
{
    ++_pending.Hints;
    _pending.Prices += price;
}

void SoakLedger::Save()
{
    _saved += _pending;
    _pending = {};
}

// With 3 levels saved and 2 pending, Level() falls from 6 to 4 and Lost().Levels grows by 2.
void SoakLedger::Crash()
{
    _lost += _pending;
    _pending = {};
    ++_crashes;
}

SoakAccount SoakLedger::Booked() const
{
    SoakAccount booked = _saved;
    booked += _pending;
    return booked;
}

} // namespace EndToEnd
