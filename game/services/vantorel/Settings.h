// Settings.h
// The maker's settings supplied with the build: tracking property, legal pages, the desktop adverts' timings.
#pragma once

#include <string>

namespace Vantorel
{

/**
 * Read once, on first use, from the packed asset "Settings/Vantorel" (members named as the
 * fields; absent or wrong members keep these defaults). The tracking code is never logged.
 */
struct Settings
{
    static constexpr const char* ResourcePath = "Settings/Vantorel";

    /** The web-analytics property id of every hit. */
    std::string androidTrackingCode;
    /** The maker's terms of service and privacy policy, shown by the consent popup. */
    std::string termsOfServiceUrl = "https://vantorel.example/eula.php";
    std::string privacyPolicyUrl = "https://vantorel.example/privacy.php";
    /** The desktop advert network: how long a rewarded video takes to load, to play, and an interstitial to
     * show. */
    float rewardedLoadSeconds = 1.5f;
    float rewardedVideoSeconds = 5.0f;
    float interstitialSeconds = 2.0f;

    static const Settings& Get();
};

} // namespace Vantorel
