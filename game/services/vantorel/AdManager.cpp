// AdManager.cpp
// The rewarded-video flags and the callback of the last request.
#include "game/services/vantorel/AdManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/services/vantorel/VantorelManager.h"

namespace Vantorel
{

namespace
{

// Keeps the rewarded-video flags in step with the plug-in's messages and passes each video's
// outcome to VantorelManager. Awake claims the single instance and registers the three message
// handlers; a duplicate leaves before it can register any.
Engine::WeakRef<AdManager> instance;

} // namespace

AdManager* AdManager::Instance()
{
    AdManager* live = instance.Get();
    // An object can be marked destroyed while the reference still finds it, so both are checked.
    return live && !live->IsDestroyed() ? live : nullptr;
}

void AdManager::Awake()
{
    if (Instance() && Instance() != this)
    {
        GetScene().Destroy(GetGameObject());
        return;
    }
    instance = this;
    // The object takes the fixed name that the plug-in's messages are addressed to.
    GetGameObject().SetName(ObjectName);
    RegisterMessage("OnRewardedLoaded", [this](const std::string& data) { OnRewardedLoaded(data); });
    RegisterMessage("OnRewardedCompleted", [this](const std::string& data) { OnRewardedCompleted(data); });
    RegisterMessage("OnRewardedClosed", [this](const std::string& data) { OnRewardedClosed(data); });
}

void AdManager::OnRewardedLoaded(const std::string&)
{
    rewardedLoaded = true;
}

void AdManager::OnRewardedCompleted(const std::string&)
{
    // Cleared before the notification, so that code run by it already sees the video as over.
    rewardedPlaying = false;
    VantorelManager::NotifyRewardedCompleted(true);
}

void AdManager::OnRewardedClosed(const std::string&)
{
    // Closing is what withdraws availability; a new loaded message has to come before another
    // video is offered.
    rewardedLoaded = false;
    rewardedPlaying = false;
    VantorelManager::NotifyRewardedCompleted(false);
}

} // namespace Vantorel
