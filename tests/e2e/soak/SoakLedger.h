// SoakLedger.h
// The soak's own account of the player's coins and level: what the game must show after every step.
#pragma once

#include <cstdint>

namespace EndToEnd
{

/**
 * Coins and levels booked together: completed levels and their rewards, watched videos, bought hints,
 * completed daily challenges.
 */
struct SoakAccount
{
    int32_t Levels = 0;
    int64_t LevelRewards = 0;
    int32_t Videos = 0;
    int64_t VideoRewards = 0;
    int32_t Hints = 0;
    int64_t Prices = 0;
    int32_t DailyChallenges = 0;
    int64_t DailyRewards = 0;

    int64_t Rewards() const { return LevelRewards + VideoRewards + DailyRewards; }
    SoakAccount& operator+=(const SoakAccount& other);
};

/**
 * Books every reward and price the soak causes, apart from the game's state. The game writes coins and
 * the level number when it is paused and when it quits, so what was booked since the last such save is
 * pending: a crash loses it, and the game then shows the saved figures again.
 */
class SoakLedger final
{
public:
    explicit SoakLedger(int64_t startingCoins) : _startingCoins(startingCoins) {}

    /** A completed common level: its reward, and the next level number. */
    void CompleteLevel(int64_t reward);
    /** A completed daily challenge: its reward; the common level stays. */
    void CompleteDailyChallenge(int64_t reward);
    void WatchVideo(int64_t reward);
    void BuyHint(int64_t price);
    /** The game saved (a pause or a quit): what was pending is kept. */
    void Save();
    /** The game ended without a save: what was pending is lost. */
    void Crash();

    int64_t StartingCoins() const { return _startingCoins; }
    /** The start, plus every reward, minus every price, of what is kept and what is pending. */
    int64_t Coins() const { return _startingCoins + Booked().Rewards() - Booked().Prices; }
    /** The current common level number: 1 plus every completed level kept or pending. */
    int32_t Level() const { return 1 + Booked().Levels; }
    int64_t SavedCoins() const { return _startingCoins + _saved.Rewards() - _saved.Prices; }
    int32_t SavedLevel() const { return 1 + _saved.Levels; }

    /** What is kept or pending now. */
    SoakAccount Booked() const;
    /** What crashes took away. */
    const SoakAccount& Lost() const { return _lost; }
    int32_t Crashes() const { return _crashes; }

private:
    int64_t _startingCoins;
    SoakAccount _saved;
    SoakAccount _pending;
    SoakAccount _lost;
    int32_t _crashes = 0;
};

} // namespace EndToEnd
