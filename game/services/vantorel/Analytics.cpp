// Analytics.cpp
// Counting launches, the social SDK's deferred link, web-analytics hits and game-analytics events.
#include "game/services/vantorel/Analytics.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Sdks.h"
#include "engine/platform/WebRequest.h"
#include "game/services/vantorel/GDPRManager.h"
#include "game/services/vantorel/Settings.h"
#include "game/services/vantorel/VantorelManager.h"
#include "game/ui/SafeNumbers.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Vantorel
{

namespace
{

// Counts launches in a stored record and passes app links, page hits and game events to the SDKs.
// Awake claims the single instance and updates the record; Start then initializes the social SDK,
// whose callback goes on to fetch the deferred link. Web analytics is configured only when the
// first hit needs it, while game events go straight to their SDK, progression events after a
// delay.
Engine::WeakRef<Analytics> instance;

Engine::Sdks& CurrentSdks()
{
    return Engine::Application::Current()->GetService<Engine::Sdks>();
}

} // namespace

std::string UserData::ToJson() const
{
    // The ordered variant keeps the fields in the order written here; the plain json type would
    // sort them by key.
    const nlohmann::ordered_json json = {{"installDate", installDate}, {"sessionCount", sessionCount}};
    return json.dump();
}

bool UserData::OverwriteFromJson(const std::string& json)
{
    // With exceptions turned off, malformed text yields a discarded value. That is no object
    // either, so the one check below rejects both broken JSON and valid JSON of another kind, such
    // as an array.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_object())
        return false;
    // A date that is absent or not a string leaves the field as it was and does not make the
    // record fail.
    if (const auto date = parsed.find("installDate"); date != parsed.end() && date->is_string())
        installDate = date->get<std::string>();
    const auto count = parsed.find("sessionCount");
    // A record without a count is accepted, and sessionCount keeps the value it had before the
    // call.
    if (count == parsed.end())
        return true;
    try
    {
        sessionCount = VantorelLab::SafeNumbers::ReadInteger<int32_t>(*count, 0);
    }
    catch (const std::out_of_range&)
    {
        // installDate may already have been overwritten at this point, so after a false result the
        // caller has to set both fields, as SetSessionCount does.
        return false; // a count that was never written by us: the record is not trusted
    }
    return true;
}

Analytics* Analytics::Instance()
{
    Analytics* live = instance.Get();
    return live && !live->IsDestroyed() ? live : nullptr;
}

void Analytics::Awake()
{
    // A duplicate leaves before SetSessionCount, otherwise one launch would be counted twice.
    if (Instance() && Instance() != this)
    {
        GetScene().Destroy(GetGameObject());
        return;
    }
    GetGameObject().SetName(ObjectName);
    instance = this;
    SetSessionCount();
    RegisterMessage("ShowGDPRConsent", [this](const std::string& data) { ShowGDPRConsent(data); });
}

void Analytics::Start()
{
    // Initialization reports back through the callback, and the app activation and link fetch wait
    // for it.
    CurrentSdks().Social().Initialize([this] { OnSocialInitialized(); });
}

void Analytics::SetSessionCount()
{
    firstOpenEver = false;
    // Reset first, so that fields absent from the stored record hold their defaults and not values
    // from an earlier call.
    userData = UserData();
    Engine::IPreferenceStore& store = Engine::Preferences::Current();
    // A record that is not JSON, or whose count we never wrote, cannot be trusted for the install
    // date either: count afresh.
    if (store.HasKey(UserDataKey) && userData.OverwriteFromJson(store.GetString(UserDataKey)))
        userData.sessionCount = VantorelLab::SafeNumbers::SaturatingAdd(userData.sessionCount, 1);
    else
    {
        // Both a first launch and a damaged record arrive here; only the second still has the key,
        // and only it is logged.
        if (store.HasKey(UserDataKey))
            Engine::Log::Error(fmt::format("[Vantorel.Analytics] The launch record under \"{0}\" is damaged; "
                                           "a new one is started.",
                                           UserDataKey));
        // Also set after a damaged record, which is treated as a first launch in full: today's UTC
        // date and a count of 1.
        firstOpenEver = true;
        userData.installDate = Engine::Clock::UtcNow().ToString("yyyy-MM-dd");
        userData.sessionCount = 1;
    }
    // Saved on both paths, so the new count is stored before anything later in the launch can
    // fail.
    store.SetString(UserDataKey, userData.ToJson());
}

void Analytics::OnSocialInitialized()
{
    Engine::ISocialSdk& social = CurrentSdks().Social();
    social.ActivateApp();
    social.FetchDeferredAppLink(&Analytics::OnDeferredAppLink);
}

void Analytics::OnDeferredAppLink(const std::optional<std::string>& targetUrl)
{
    // An absent link and an empty one are treated alike: nothing is forwarded.
    if (targetUrl && !targetUrl->empty())
        VantorelManager::ForwardDeferredAppLink(Engine::WebRequest::EscapeUrl(*targetUrl));
}

void Analytics::ShowGDPRConsent(const std::string&)
{
    // The presence of the key decides, not its value: once any answer is stored, the consent
    // object is not created again.
    if (Engine::Preferences::Current().HasKey(GDPRManager::ConsentKey))
        return;
    GetScene().CreateObject("GDPRManager").AddComponent<GDPRManager>();
}

void Analytics::WebAnalyticsHit(const std::string& page, const std::string& category,
                                const std::string& action, int64_t amount)
{
    Engine::IWebAnalyticsSdk& webAnalytics = WebAnalytics();
    // An empty category marks a screen view, and action and amount are then ignored. Page
    // "Level12" with no category is logged as the screen "Level12".
    if (category.empty())
        webAnalytics.LogScreen(page);
    else
        webAnalytics.LogEvent(page, category, action, amount);
}

Engine::IWebAnalyticsSdk& Analytics::WebAnalytics()
{
    // Set on the first call, so the settings below are read and the SDK started once; later hits
    // reuse it. The pointer does not own the SDK, which belongs to the Sdks service.
    if (_webAnalytics)
        return *_webAnalytics;
    Engine::WebAnalyticsSettings settings;
    settings.BundleVersion = Engine::AppInfo::Version();
    settings.AnonymizeIp = true;
    settings.BundleIdentifier = Engine::AppInfo::Identifier();
    settings.ProductName = Engine::AppInfo::ProductName();
    settings.EnableAdvertisingId = true;
    // 1800 seconds make a session end after 30 minutes.
    settings.SessionTimeoutSeconds = 1800;
    settings.DispatchPeriodSeconds = 5;
    settings.SampleFrequencyPercent = 100;
    settings.LogLevel = Engine::WebAnalyticsLogLevel::Warning;
    settings.TrackingCode = Settings::Get().androidTrackingCode;
    _webAnalytics = &CurrentSdks().WebAnalytics();
    _webAnalytics->Start(settings);
    return *_webAnalytics;
}

void Analytics::EventAnalyticsProgression(Engine::ProgressionStatus progressionStatus,
                                          const std::string& progression01, const std::string& progression02,
                                          const std::string& progression03, int32_t score)
{
    Engine::StartRoutine(
        *this, ProgressionRoutine(progressionStatus, progression01, progression02, progression03, score));
}

// The strings are taken by value because the routine is suspended during the delay. References
// could outlive the caller's strings by the time the event is sent.
Engine::Routine Analytics::ProgressionRoutine(Engine::ProgressionStatus progressionStatus,
                                              std::string progression01, std::string progression02,
                                              std::string progression03, int32_t score)
{
    const Engine::WaitForSeconds delay{ProgressionDelaySeconds};
    co_await delay;
    CurrentSdks().GameAnalytics().AddProgressionEvent(progressionStatus, progression01, progression02,
                                                      progression03, score);
}

void Analytics::EventAnalyticsDesign(const std::string& eventName, float eventValue)
{
    // Sent at once, without the delay that progression events have.
    CurrentSdks().GameAnalytics().AddDesignEvent(eventName, eventValue);
}

} // namespace Vantorel
