// DailyChallengeController.h
// Whether today's daily challenge may be played, and the days it was last played and completed.
#pragma once

#include "game/content/DailyChallengeInfo.h"
#include "game/ui/SingletonComponent.h"

#include <memory>

namespace VantorelLab
{

class DailyChallengeRepository;
class Level;

/**
 * Days come from the device's local clock and are compared as local midnights. The days are read
 * when the component is created and written when the application is paused or quits; in between
 * they live only here.
 */
class DailyChallengeController final : public SingletonComponent<DailyChallengeController>
{
public:
    DailyChallengeController();
    ~DailyChallengeController() override;

    VantorelLab::DailyChallengeInfo DailyChallengeInfo;

    /** Today's challenge has not been completed. */
    bool IsDailyChallengeAvailable() const;
    /** A challenge was started today. */
    bool HasPlayedToday() const;

    /**
     * Records today as played. On a new day the saved and in-memory daily progress is dropped
     * first, so that `level` starts from scratch instead of resuming another day's challenge.
     * Called before the level is initialised from the saved game.
     */
    void OnPlayDailyChallenge(Level& level);
    /** A completed challenge counts for the day on which it was started. */
    void OnLevelCompleted(const Level& level);

    void Load();
    void Save();

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    std::unique_ptr<DailyChallengeRepository> _repository;
};

} // namespace VantorelLab
