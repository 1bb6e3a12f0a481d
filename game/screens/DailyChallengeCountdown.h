// DailyChallengeCountdown.h
// The main menu's count down to the moment the next daily challenge can be played.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"

#include <cstdint>

namespace Engine
{
class LocalizeParameters;
}

namespace VantorelLab
{

/**
 * Hidden until the main menu shows it, which it does while today's challenge is taken. While
 * shown it writes the time left into its text every frame, and once the moment has passed it
 * hides itself and has the main menu offer the challenge again.
 */
class DailyChallengeCountdown final : public Engine::Component
{
public:
    /** Holds the parameter "value" of the countdown's text; set in the scene. */
    Engine::LocalizeParameters* CountdownParamsManager = nullptr;
    Engine::DateTime NextChallengeAvailableAt;

    void SetNextChallengeDate(Engine::DateTime value);

protected:
    void Awake() override;
    void Update() override;

private:
    // The whole seconds last written: a frame within the same second changes and allocates nothing.
    int64_t _shownSeconds = -1;
};

} // namespace VantorelLab
