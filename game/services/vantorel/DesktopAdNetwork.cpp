// DesktopAdNetwork.cpp
// Loading, showing and closing pretend adverts, and the messages the plug-in sends back.
#include "game/services/vantorel/DesktopAdNetwork.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/NativeMessages.h"
#include "engine/platform/NativeObjects.h"
#include "engine/ui/Input.h"
#include "game/services/vantorel/AdManager.h"
#include "game/services/vantorel/Analytics.h"
#include "game/services/vantorel/DesktopAdOverlay.h"
#include "game/services/vantorel/Settings.h"
#include "game/services/vantorel/VantorelManager.h"

#include <fmt/format.h>

namespace Vantorel
{

namespace
{

// Plays pretend adverts on the frame clock and answers the game with posted messages. Invoke
// starts an advert, a step run each frame counts it down through Advance, and Close ends it,
// whether its time is up or the player skips. The overlay reaches the network through this pointer
// to read progress and to skip.
DesktopAdNetwork* current = nullptr;

void Post(const char* objectName, const char* method)
{
    Engine::NativeMessages::Post(objectName, method, "");
}

} // namespace

void DesktopAdNetwork::Register()
{
    // This registers a factory and creates nothing yet; each network the factory makes takes over
    // `current` in its constructor.
    Engine::NativeObjects::RegisterStandIn(
        VantorelManager::NativeClassName,
        [](const std::string& className) { return std::make_unique<DesktopAdNetwork>(className); });
}

DesktopAdNetwork* DesktopAdNetwork::Current()
{
    // Null before the first network is made and after the current one is destroyed, so callers
    // must check.
    return current;
}

DesktopAdNetwork::DesktopAdNetwork(std::string className) : NativeObject(std::move(className))
{
    current = this;
    _loadingLeft = Settings::Get().rewardedLoadSeconds;
    // Posted before the application check, so consent is asked for even when no frame step can be
    // added.
    Post(Analytics::ObjectName, "ShowGDPRConsent");
    Engine::Application* application = Engine::Application::Current();
    // Without the frame step Advance never runs, so `_rewardedLoaded` stays false and ShowRewarded
    // answers with "OnRewardedClosed" at once.
    if (!application)
    {
        Engine::Log::Warning("[DesktopAdNetwork] No application runs; no advert will load.");
        return;
    }
    // After the input's own step, which the application made first: the back key is read before the game's
    // updates see it.
    application->AddFrameStep(Engine::FrameStage::PlatformEvents,
                              [this, life = std::weak_ptr<const void>(_life)] {
                                  // Must come before any use of a member, because `this` dangles
                                  // once the token has expired.
                                  if (life.expired())
                                      return;
                                  // A phone's advert is a window in front of the game: the back key stays
                                  // there.
                                  if (Showing())
                                      Engine::Input::Current().ConsumeBackKey();
                                  // Runs after the back key check, so the key is still swallowed
                                  // in the frame in which the advert ends.
                                  Advance(Engine::Time::unscaledDeltaTime());
                              });
}

DesktopAdNetwork::~DesktopAdNetwork()
{
    // A newer network may have taken the pointer over; clearing it then would hide the live one.
    if (current == this)
        current = nullptr;
    if (DesktopAdOverlay* overlay = _overlay.Get())
        overlay->GetScene().Destroy(overlay->GetGameObject());
}

void DesktopAdNetwork::Invoke(const std::string& method, const std::vector<std::string>& arguments)
{
    // A known method with the wrong number of arguments falls through to the warning:
    // "SetFirebaseUserProperty" with one argument is logged as unknown.
    if (method == "ShowRewarded")
        ShowRewarded();
    else if (method == "ShowInterstitial")
        Show(Advert::Interstitial, Settings::Get().interstitialSeconds);
    else if (method == VantorelManager::DeferredAppLinkMethod && arguments.size() == 1)
        Engine::Log::Info(fmt::format("[DesktopAdNetwork] Deferred app link: {0}", arguments[0]));
    else if (method == "SetFirebaseUserProperty" && arguments.size() == 2)
        Engine::Log::Info(
            fmt::format("[DesktopAdNetwork] User property {0} = {1}", arguments[0], arguments[1]));
    else
        Engine::Log::Warning(fmt::format("[DesktopAdNetwork] Unknown method {0} with {1} arguments", method,
                                         arguments.size()));
}

void DesktopAdNetwork::ShowRewarded()
{
    // Show makes the same check, but too late for this method: by then the loaded video would be
    // used up, or "OnRewardedClosed" posted while another advert plays.
    if (Showing())
        return; // one advert at a time
    if (!_rewardedLoaded)
    {
        // Nothing to show: the video closes at once, so the game does not wait for it.
        Post(AdManager::ObjectName, "OnRewardedClosed");
        return;
    }
    // The video is used up here, and loading of the next one starts only in Close.
    _rewardedLoaded = false;
    Show(Advert::Rewarded, Settings::Get().rewardedVideoSeconds);
}

void DesktopAdNetwork::Show(Advert advert, float seconds)
{
    if (Showing())
        return; // one advert at a time
    // The state is set before the overlay is shown, because the overlay's first Refresh reads it
    // and draws nothing unless an advert is showing.
    _showing = advert;
    _showingLeft = seconds;
    _showingFor = seconds;
    Engine::Application* application = Engine::Application::Current();
    // The weak reference is empty before the first advert and after the overlay is destroyed;
    // either way a new one is built.
    if (!_overlay && application)
        _overlay = &DesktopAdOverlay::Create(application->GetScene());
    if (DesktopAdOverlay* overlay = _overlay.Get())
        overlay->Show(advert == Advert::Rewarded);
}

void DesktopAdNetwork::Skip()
{
    if (Showing())
        Close(false);
}

void DesktopAdNetwork::Close(bool rewarded)
{
    const Advert closed = _showing;
    // Cleared before the messages go out, so a receiver that asks for another advert is not turned
    // away by Showing.
    _showing = Advert::None;
    if (DesktopAdOverlay* overlay = _overlay.Get())
        overlay->Hide();
    // An interstitial ends without a message and leaves the loading of rewarded videos as it was.
    if (closed != Advert::Rewarded)
        return;
    // The reward is reported before the close, so the game knows the outcome when
    // "OnRewardedClosed" arrives.
    if (rewarded)
        Post(AdManager::ObjectName, "OnRewardedCompleted");
    Post(AdManager::ObjectName, "OnRewardedClosed");
    _loadingLeft = Settings::Get().rewardedLoadSeconds;
}

void DesktopAdNetwork::Advance(float seconds)
{
    if (Showing())
    {
        _showingLeft -= seconds;
        if (_showingLeft <= 0)
            Close(true);
    }
    // Loading also goes on while an interstitial plays. After a rewarded video has just closed
    // above, this same step already counts towards the next load.
    if (_loadingLeft < 0)
        return;
    _loadingLeft -= seconds;
    // Zero still counts as loading: with 0.5 left, a step of 0.5 gives 0 and waits, and the next
    // step goes negative and reports the video. The negative value then stops the count, so each
    // load is reported once.
    if (_loadingLeft >= 0)
        return;
    _rewardedLoaded = true;
    Post(AdManager::ObjectName, "OnRewardedLoaded");
}

} // namespace Vantorel
