// DailyChallengeInfo.h
// The two days that decide whether the player may play the daily challenge.
#pragma once

#include "engine/core/DateTime.h"

#include <optional>

namespace VantorelLab
{

/** Days of the device's local clock, each held as its local midnight. */
struct DailyChallengeInfo
{
    /** The day on which the last completed challenge was started; none before the first. */
    std::optional<Engine::DateTime> LastCompletedAt;
    /** The day on which a challenge was last started; none before the first. */
    std::optional<Engine::DateTime> LastPlayedAt;
};

} // namespace VantorelLab
