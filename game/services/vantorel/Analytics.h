// Analytics.h
// The maker's analytics receiver on "VantorelManager": launch record, SDK relays, consent requests.
#pragma once

#include "engine/core/Component.h"
#include "engine/platform/IGameAnalyticsSdk.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine
{
class IWebAnalyticsSdk;
}

namespace Vantorel
{

/** The launch record, kept as compact JSON in member order under "vantoreldata". */
struct UserData
{
    /** The UTC date of the first launch, "yyyy-MM-dd". */
    std::string installDate;
    /** Launches so far, 1 on the first. */
    int32_t sessionCount = 0;

    std::string ToJson() const;
    /**
     * Overwrites the members that `json` holds with the right kind.
     * \returns false when `json` is not a JSON object.
     */
    bool OverwriteFromJson(const std::string& json);
};

/**
 * The one receiver of the plug-in's analytics and consent messages, alive for the whole run. A
 * second one destroys its own object at once. Its creation counts the launch.
 */
class Analytics final : public Engine::Component
{
public:
    static constexpr const char* ObjectName = "VantorelManager";
    static constexpr const char* UserDataKey = "vantoreldata";
    /** The wait before a progression event is sent, in seconds of game time. */
    static constexpr float ProgressionDelaySeconds = 2.0f;

    /** The live instance, or none. */
    static Analytics* Instance();

    /** This launch created the launch record. */
    bool firstOpenEver = false;
    UserData userData;

    /** Sent by the plug-in (`data` is ignored): opens the consent popup unless consent was given. */
    void ShowGDPRConsent(const std::string& data);
    /** A screen view titled `page` when `category` is empty, otherwise an event hit. */
    void WebAnalyticsHit(const std::string& page, const std::string& category, const std::string& action,
                         int64_t amount);
    void EventAnalyticsProgression(Engine::ProgressionStatus progressionStatus,
                                   const std::string& progression01, const std::string& progression02,
                                   const std::string& progression03, int32_t score);
    void EventAnalyticsDesign(const std::string& eventName, float eventValue);

protected:
    void Awake() override;
    void Start() override;

private:
    void SetSessionCount();
    void OnSocialInitialized();
    static void OnDeferredAppLink(const std::optional<std::string>& targetUrl);
    Engine::IWebAnalyticsSdk& WebAnalytics();
    Engine::Routine ProgressionRoutine(Engine::ProgressionStatus progressionStatus, std::string progression01,
                                       std::string progression02, std::string progression03, int32_t score);

    Engine::IWebAnalyticsSdk* _webAnalytics = nullptr;
};

} // namespace Vantorel
