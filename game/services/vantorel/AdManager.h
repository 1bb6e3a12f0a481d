// AdManager.h
// Receives the native plug-in's rewarded-video messages on the object "AdManager".
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Vantorel
{

/**
 * The one receiver of advert messages, alive for the whole run. A second one destroys its own
 * object at once.
 */
class AdManager final : public Engine::Component
{
public:
    static constexpr const char* ObjectName = "AdManager";

    /** The live instance, or none. */
    static AdManager* Instance();

    /** The plug-in has reported a rewarded video ready. */
    bool rewardedLoaded = false;
    /** A rewarded video was started and has reported neither completion nor closing. */
    bool rewardedPlaying = false;

    void RewardedStarted() { rewardedPlaying = true; }
    bool RewardedAvailable() const { return rewardedLoaded; }
    bool RewardedIsPlaying() const { return rewardedPlaying; }

protected:
    void Awake() override;

private:
    void OnRewardedLoaded(const std::string& data);
    void OnRewardedCompleted(const std::string& data);
    void OnRewardedClosed(const std::string& data);
};

} // namespace Vantorel
