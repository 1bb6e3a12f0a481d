// DesktopSdks.h
// The analytics and social SDKs on desktop: every event becomes one JSON line in a file and the log.
#pragma once

#include "engine/platform/IGameAnalyticsSdk.h"
#include "engine/platform/ISocialSdk.h"
#include "engine/platform/IWebAnalyticsSdk.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Engine
{

/**
 * Stands in for the three SDKs where their real back ends do not exist. Each event is appended as
 * `{"time": "2026-01-01T12:00:00Z", "kind": "design", "name": "…", "value": 1.0, "fields": {…}}`
 * (UTC, one line) to "sdk-events.jsonl" in the persistent data folder and logged at information
 * level. Settings and keys are kept, never written. The social SDK answers the deferred app link of
 * the `--deferred-link` option, or none.
 * \sa Sdks, EngineSettings
 */
class DesktopSdks final : public IGameAnalyticsSdk, public IWebAnalyticsSdk, public ISocialSdk
{
public:
    static constexpr const char* EventFileName = "sdk-events.jsonl";

    void Initialize(const GameAnalyticsSettings& settings) override;
    void AddDesignEvent(const std::string& eventName, float eventValue) override;
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                             const std::string& progression02, const std::string& progression03,
                             int32_t score) override;

    bool Started() const override { return _webAnalyticsStarted; }
    void Start(const WebAnalyticsSettings& settings) override;
    void LogScreen(const std::string& title) override;
    void LogEvent(const std::string& category, const std::string& action, const std::string& label,
                  int64_t value) override;

    void Initialize(std::function<void()> onInitialized) override;
    void ActivateApp() override;
    void FetchDeferredAppLink(DeferredAppLinkCallback callback) override;

private:
    /** Writes one event; `value` is null for events without one. */
    static void Record(const char* kind, const std::string& name, const nlohmann::ordered_json& value,
                       nlohmann::ordered_json fields = nlohmann::ordered_json::object());
    bool Refuse(bool ready, const char* sdk, const std::string& name) const;

    GameAnalyticsSettings _gameAnalytics;
    bool _gameAnalyticsInitialized = false;
    WebAnalyticsSettings _webAnalytics;
    bool _webAnalyticsStarted = false;
};

} // namespace Engine
