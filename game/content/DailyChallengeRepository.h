// DailyChallengeRepository.h
// Keeps the daily challenge's two days in the game storage.
#pragma once

#include "game/content/DailyChallengeInfo.h"

#include <memory>

namespace VantorelLab
{

class IGameStorage;

/** Both days sit under global keys, as date-times of the local clock. */
class DailyChallengeRepository final
{
public:
    static constexpr const char* LastCompletedAtKey = "dailychallenge-lastcompleteddailychallengeat";
    static constexpr const char* LastPlayedAtKey = "dailychallenge-lastplayeddailychallengeat";

    explicit DailyChallengeRepository(std::unique_ptr<IGameStorage> gameStorage);
    ~DailyChallengeRepository();

    /** An absent or unreadable day reads as none. */
    DailyChallengeInfo GetDailyChallengeInfo() const;
    /** Writes each day that is set; a day that is none leaves its stored value alone. */
    void SetDailyChallengeInfo(const DailyChallengeInfo& info);

private:
    std::unique_ptr<IGameStorage> _gameStorage;
};

} // namespace VantorelLab
