// VantorelManager.cpp
// Forwarding to the native plug-in, the two receivers and the analytics SDKs.
#include "game/services/vantorel/VantorelManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/NativeObject.h"
#include "engine/platform/NativeObjects.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Sdks.h"
#include "game/services/vantorel/AdManager.h"
#include "game/services/vantorel/Analytics.h"
#include "game/services/vantorel/DesktopAdNetwork.h"
#include "game/services/vantorel/GDPRCanvas.h"

#if defined(__ANDROID__)
#include "engine/platform/android/JniBridge.h"
#endif

namespace
{

#if defined(WORDFRAME_EDITOR)
// Forwards the game's static calls along three paths: to the native plug-in object, to the two
// scene components that receive its messages, and to the game-analytics SDK. Initialize has to run
// first, because it creates the plug-in object and both components; until then a forwarded call
// finds a null pointer or no instance and goes nowhere. PlayRewarded stores the callback that
// NotifyRewardedCompleted runs later. The shared state is file-level, and Shutdown resets it.
constexpr bool RunningInEditor = true;
#else
constexpr bool RunningInEditor = false;
#endif

// The bridge's state lives as long as the process (or until a test shuts it down).
VantorelManager::OnRewardedCompleted onRewardedCompleted;
bool isInitialized = false;
std::unique_ptr<Engine::NativeObject> vantorelManager;

} // namespace

void VantorelManager::Initialize()
{
    Engine::Application* application = Engine::Application::Current();
    // Without a current application the flag stays false, so a later call can still do the whole
    // set-up.
    if (isInitialized || !application)
        return;
    // Set before anything is created, so a call made from within the steps below returns at once
    // instead of building a second set.
    isInitialized = true;
    Vantorel::GDPRCanvas::Register();
#if defined(__ANDROID__)
    Engine::JniBridge::RegisterClass(NativeClassName); // the maker's real plug-in
#else
    Vantorel::DesktopAdNetwork::Register();
#endif
    // Follows the registration above because the object is created by its class name.
    vantorelManager = Engine::NativeObjects::Create(NativeClassName);
    Engine::Scene& scene = application->GetScene();
    scene.CreateObject("Vantorel.Analytics").AddComponent<Vantorel::Analytics>();
    scene.CreateObject("Vantorel.AdManager").AddComponent<Vantorel::AdManager>();
    InitializeEventAnalytics();
}

void VantorelManager::ShowInterstitial()
{
    if (vantorelManager)
        vantorelManager->Call("ShowInterstitial");
}

void VantorelManager::PlayRewarded(OnRewardedCompleted callback)
{
    // Stored before the plug-in is asked to show the video, so that even an immediate report
    // reaches this callback and not the previous one. The replacement happens even if no plug-in
    // object exists.
    onRewardedCompleted = std::move(callback);
    if (Vantorel::AdManager* adManager = Vantorel::AdManager::Instance())
        adManager->RewardedStarted();
    if (vantorelManager)
        vantorelManager->Call("ShowRewarded");
}

bool VantorelManager::RewardedAvailable()
{
    const Vantorel::AdManager* adManager = Vantorel::AdManager::Instance();
    // A missing receiver counts as no video available.
    return adManager && adManager->RewardedAvailable();
}

bool VantorelManager::RewardedPlaying()
{
    const Vantorel::AdManager* adManager = Vantorel::AdManager::Instance();
    return adManager && adManager->RewardedIsPlaying();
}

void VantorelManager::ForwardDeferredAppLink(const std::string& data)
{
    if (vantorelManager)
        vantorelManager->Call(DeferredAppLinkMethod, {data});
}

void VantorelManager::SetFirebaseUserProperty(const std::string& property, const std::string& value)
{
    if (vantorelManager)
        vantorelManager->Call("SetFirebaseUserProperty", {property, value});
}

void VantorelManager::WebAnalyticsHit(const std::string& page, const std::string& category,
                                      const std::string& action, int32_t amount)
{
    if (Vantorel::Analytics* analytics = Vantorel::Analytics::Instance())
        analytics->WebAnalyticsHit(page, category, action, amount);
}

void VantorelManager::EventAnalyticsDesign(const std::string& eventName, float eventValue)
{
    if (RunningInEditor)
        return;
    if (Vantorel::Analytics* analytics = Vantorel::Analytics::Instance())
        analytics->EventAnalyticsDesign(eventName, eventValue);
}

void VantorelManager::EventAnalyticsProgression(Engine::ProgressionStatus progressionStatus,
                                                const std::string& progression01,
                                                const std::string& progression02,
                                                const std::string& progression03, int32_t score)
{
    if (RunningInEditor)
        return;
    if (Vantorel::Analytics* analytics = Vantorel::Analytics::Instance())
        analytics->EventAnalyticsProgression(progressionStatus, progression01, progression02, progression03,
                                             score);
}

void VantorelManager::InitializeEventAnalytics()
{
    Engine::GameAnalyticsSettings settings;
    if (const auto json = Engine::Resources::LoadJson(Engine::GameAnalyticsSettings::ResourcePath))
        settings = Engine::GameAnalyticsSettings::FromJson(*json);
    else
        Engine::Log::Warning("[VantorelManager] No game-analytics settings asset; events go unfiled.");
    // The asset decides only how many builds there are: two entries both become the current
    // version, and an empty list stays empty.
    for (std::string& build : settings.Builds)
        build = Engine::AppInfo::Version();
    // Runs without the asset too, then with default settings. It needs a current application,
    // which Initialize has checked before calling here.
    Engine::Application::Current()->GetService<Engine::Sdks>().GameAnalytics().Initialize(settings);
}

void VantorelManager::NotifyRewardedCompleted(bool success)
{
    // A copy, so that a callback which asks for the next video may replace the registered one.
    const OnRewardedCompleted callback = onRewardedCompleted;
    // Calling an empty std::function throws, so this test covers a report that comes before the
    // first PlayRewarded or after Shutdown.
    if (callback)
        callback(success);
}

void VantorelManager::Shutdown()
{
    // Also releases whatever the callback captured. Clearing the flag next lets Initialize run
    // again.
    onRewardedCompleted = nullptr;
    isInitialized = false;
    vantorelManager.reset();
}
