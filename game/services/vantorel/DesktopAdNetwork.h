// DesktopAdNetwork.h
// The desktop stand-in of the maker's native plug-in: a pretend advert network on the frame clock.
#pragma once

#include "engine/core/Object.h"
#include "engine/platform/NativeObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantorel
{

class DesktopAdOverlay;

/**
 * Behaves as the plug-in does for the game: a rewarded video is reported loaded a while after
 * start and after each close; "ShowRewarded" plays it for a while (a skip ends it early without
 * reward) and then reports "OnRewardedCompleted" and "OnRewardedClosed"; "ShowInterstitial" shows
 * for a moment. While an advert plays, `DesktopAdOverlay` shows it over the game. At each start it asks for
 * consent once ("ShowGDPRConsent"); the game ignores that once consent is stored. Timings are `Settings`,
 * counted in unscaled game time so that headless runs play them exactly.
 */
class DesktopAdNetwork final : public Engine::NativeObject
{
public:
    /** Makes this the stand-in of the plug-in's class name. */
    static void Register();
    /** The network of the plug-in object alive now, or none. */
    static DesktopAdNetwork* Current();

    explicit DesktopAdNetwork(std::string className);
    ~DesktopAdNetwork() override;

    /** Whether an advert is on screen. */
    bool Showing() const { return _showing != Advert::None; }
    /** Ends the advert on screen early; a rewarded video earns nothing. */
    void Skip();
    /** Seconds until the advert on screen ends by itself. */
    float SecondsLeft() const { return _showingLeft; }
    /** How much of the advert on screen has played, 0 to 1. */
    float Progress() const { return _showingFor > 0 ? 1 - _showingLeft / _showingFor : 1; }

protected:
    void Invoke(const std::string& method, const std::vector<std::string>& arguments) override;

private:
    enum class Advert : int32_t
    {
        None = 0,
        Rewarded = 1,
        Interstitial = 2
    };

    void Advance(float seconds);
    void ShowRewarded();
    void Show(Advert advert, float seconds);
    void Close(bool rewarded);

    // Frame steps cannot be removed; the step checks this token to outlive the network safely.
    std::shared_ptr<const void> _life = std::make_shared<char>();
    Advert _showing = Advert::None;
    bool _rewardedLoaded = false;
    float _showingLeft = 0;
    float _showingFor = 0;
    /** Seconds until the next rewarded video has loaded; negative while none is loading. */
    float _loadingLeft = -1;
    /** Built on the first advert and kept, hidden, between adverts. */
    Engine::WeakRef<DesktopAdOverlay> _overlay;
};

} // namespace Vantorel
