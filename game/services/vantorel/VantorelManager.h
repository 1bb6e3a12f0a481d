// VantorelManager.h
// The game's one entry to the maker's services: adverts, analytics relays and the native plug-in.
#pragma once

#include "engine/platform/IGameAnalyticsSdk.h"

#include <cstdint>
#include <functional>
#include <string>

/**
 * A static bridge. `Initialize` creates the native plug-in object, the two receivers of its
 * messages (`Vantorel::Analytics` on "VantorelManager", `Vantorel::AdManager` on "AdManager") and
 * the game-analytics SDK; every other call does nothing where what it needs does not exist yet.
 */
class VantorelManager final
{
public:
    using OnRewardedCompleted = std::function<void(bool success)>;

    /** The maker's plug-in class (on desktop, an in-process advert network stands in). */
    static constexpr const char* NativeClassName = "talvenora.vantorel.android.VantorelManager";
    /** The plug-in method that takes a deferred app link. */
    static constexpr const char* DeferredAppLinkMethod = "ForwardDeferredAppLink";

    VantorelManager() = delete;

    /** Once per process; a second call creates nothing. */
    static void Initialize();
    /** Shows an interstitial if the plug-in has one ready; nothing waits for it. */
    static void ShowInterstitial();
    /**
     * Shows a rewarded video. `callback` receives true when the reward is earned and false when the
     * video closes, in the order the plug-in reports them; it stays registered until the next call.
     */
    static void PlayRewarded(OnRewardedCompleted callback);
    static bool RewardedAvailable();
    static bool RewardedPlaying();
    /** Passes an escaped deferred app link to the plug-in. */
    static void ForwardDeferredAppLink(const std::string& data);
    static void SetFirebaseUserProperty(const std::string& property, const std::string& value);
    static void WebAnalyticsHit(const std::string& page, const std::string& category,
                                const std::string& action, int32_t amount);
    /** A design event; not sent inside the editor. */
    static void EventAnalyticsDesign(const std::string& eventName, float eventValue);
    /** A progression event, sent two seconds of game time later; not sent inside the editor. */
    static void EventAnalyticsProgression(Engine::ProgressionStatus progressionStatus,
                                          const std::string& progression01, const std::string& progression02,
                                          const std::string& progression03, int32_t score);
    /** Sets the game-analytics SDK up from its settings asset, filed under the application's version. */
    static void InitializeEventAnalytics();
    /** Push notifications are not used. */
    static void RegisterFCM() {}
    /** The height in pixels that screens with a banner keep free at the bottom. */
    static float GetBannerHeight() { return 200.0f; }

    /** How the advert receiver reports a rewarded video's end to the registered callback. */
    static void NotifyRewardedCompleted(bool success);
    /** Forgets the plug-in object and the initialisation, as the end of the process does (tests). */
    static void Shutdown();
};
