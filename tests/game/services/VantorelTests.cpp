// VantorelTests.cpp
// The maker services bridge over the desktop advert network and SDKs: launches, videos, consent, analytics.
#include "game/services/vantorel/VantorelManager.h"

#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/DesktopSdks.h"
#include "engine/platform/EngineSettings.h"
#include "engine/platform/Files.h"
#include "engine/platform/NativeMessages.h"
#include "engine/platform/NativeObjects.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "game/services/vantorel/AdManager.h"
#include "game/services/vantorel/Analytics.h"
#include "game/services/vantorel/DesktopAdNetwork.h"
#include "game/services/vantorel/GDPRManager.h"
#include "game/services/vantorel/Settings.h"
#include "tests/game/support/HeadlessEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using Engine::LogLevel;

// One launch of the game: a headless application over a data folder that outlives it, with the
// bridge initialised as the game controller does when it is created.
class Launch final
{
public:
    // The default clock is 01:00 on 7 March at UTC+2, that is 23:00 on 6 March in UTC, which is
    // why tests that pass no time expect the install date 2026-03-06. The folder is passed in, so
    // several launches in a row can share what was stored.
    explicit Launch(const EngineTests::TempFolder& data,
                    Engine::DateTime localNow = Engine::DateTime(2026, 3, 7, 1, 0, 0),
                    Engine::EngineSettings settings = {})
        : _engine(data.Path(), WORDFRAME_GAME_ASSETS, std::move(settings))
    {
        Engine::ApplicationOptions options;
        options.ClockStart = localNow;
        options.UtcOffset = Engine::TimeSpan(2, 0, 0);
        _application = std::make_unique<Engine::Application>(options);
        // Comes last because the bridge creates its objects in the scene of the application made
        // just above.
        VantorelManager::Initialize();
    }
    ~Launch()
    {
        // Callbacks of the test body go first; then what the plug-in still sent is delivered.
        VantorelManager::Shutdown();
        _application->RunFrames(1);
        // Quitting before the application is destroyed saves the preferences, so the next Launch
        // over the same folder can read them.
        _application->Quit();
        _application.reset();
        Engine::NativeObjects::UnregisterStandIn(VantorelManager::NativeClassName);
    }

    Engine::Application& App() { return *_application; }
    void Advance(double seconds) { _application->AdvanceSeconds(seconds); }
    // Returns the raw text from the live store. Tests compare it as a string, so key order and
    // spacing are part of the expectation.
    std::string StoredRecord()
    {
        return Engine::Preferences::Current().GetString(Vantorel::Analytics::UserDataKey);
    }

private:
    // Declared before the application so that it is built first and destroyed last; the
    // application runs on the folders and stores it sets up.
    GameTests::HeadlessEngine _engine;
    std::unique_ptr<Engine::Application> _application;
};

// The event file holds one JSON object per line, in the order the SDKs wrote them. A missing file
// gives an empty list, so callers that index or take the last event need at least one to have been
// written. A line that does not parse throws and fails the test.
std::vector<nlohmann::json> SdkEvents(const EngineTests::TempFolder& data)
{
    std::vector<nlohmann::json> events;
    std::istringstream lines(
        Engine::Files::ReadAllText(data / Engine::DesktopSdks::EventFileName).value_or(""));
    for (std::string line; std::getline(lines, line);)
        events.push_back(nlohmann::json::parse(line));
    return events;
}

TEST(VantorelManager, TheLaunchRecordCountsLaunchesAndKeepsTheUtcInstallDate)
{
    const EngineTests::TempFolder data;
    // The rows build on each other: they share one folder, and each launch ends with its loop
    // pass, saving the record that the next one reads.
    const struct
    {
        Engine::DateTime localNow;
        bool firstOpenEver;
        std::string record;
    } launches[] = {
        // 01:00 local at UTC+2 is still the 6th in UTC.
        {{2026, 3, 7, 1, 0, 0}, true, R"({"installDate":"2026-03-06","sessionCount":1})"},
        {{2026, 3, 9, 12, 0, 0}, false, R"({"installDate":"2026-03-06","sessionCount":2})"},
        {{2027, 1, 1, 12, 0, 0}, false, R"({"installDate":"2026-03-06","sessionCount":3})"},
    };
    for (const auto& expected : launches)
    {
        Launch launch(data, expected.localNow);
        ASSERT_NE(Vantorel::Analytics::Instance(), nullptr);
        // True just for the launch that found no record; the later ones raise the count and leave
        // the install date as it was.
        EXPECT_EQ(Vantorel::Analytics::Instance()->firstOpenEver, expected.firstOpenEver);
        EXPECT_EQ(launch.StoredRecord(), expected.record);
        // Messages from the plug-in are addressed by object name, so this name is part of the
        // contract.
        EXPECT_EQ(Vantorel::Analytics::Instance()->GetGameObject().Name(), "VantorelManager");
    }
}

TEST(VantorelManager, ADamagedLaunchRecordIsReportedAndStartedAfresh)
{
    // Cut JSON, and counts that a plain conversion would wrap, truncate or take from another kind.
    for (const std::string stored :
         {R"({"installDate":)", R"({"installDate":"2020-01-01","sessionCount":4294967298})",
          R"({"installDate":"2020-01-01","sessionCount":-3})",
          R"({"installDate":"2020-01-01","sessionCount":true})",
          R"({"installDate":"2020-01-01","sessionCount":2.5})"})
    {
        // The large count is 2^32 + 2 and would wrap to a plausible 2 in 32 bits, 2.5 would be cut
        // to 2, and true would become 1. Each has to be rejected instead of being taken as a
        // count.
        SCOPED_TRACE(stored);
        const EngineTests::TempFolder data;
        {
            // This launch first stores a good record of its own, which is then overwritten;
            // leaving the block saves the damaged text to disk.
            Launch launch(data);
            Engine::Preferences::Current().SetString(Vantorel::Analytics::UserDataKey, stored);
        }
        // Capturing starts after the first launch has ended, so the single error counted below
        // belongs to the launch that read the damaged record.
        Engine::LogCapture log;
        Launch launch(data);
        EXPECT_TRUE(Vantorel::Analytics::Instance()->firstOpenEver);
        // The 2020 date is dropped together with the bad count: the record starts over as a whole
        // with today's UTC date.
        EXPECT_EQ(launch.StoredRecord(), R"({"installDate":"2026-03-06","sessionCount":1})");
        EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
    }
}

TEST(VantorelManager, TheLaunchCountStopsAtItsLargestValue)
{
    const EngineTests::TempFolder data;
    {
        Launch launch(data);
        // 2147483647 is the largest signed 32-bit value, so one more launch would overflow. The
        // record is still valid, unlike the damaged ones, and so its date is kept and the launch
        // is not a first one.
        Engine::Preferences::Current().SetString(Vantorel::Analytics::UserDataKey,
                                                 R"({"installDate":"2020-01-01","sessionCount":2147483647})");
    }
    Launch launch(data);
    EXPECT_FALSE(Vantorel::Analytics::Instance()->firstOpenEver);
    EXPECT_EQ(launch.StoredRecord(), R"({"installDate":"2020-01-01","sessionCount":2147483647})");
}

TEST(VantorelManager, ASecondInitializeCreatesNothing)
{
    const EngineTests::TempFolder data;
    Launch launch(data);
    // Launch has already initialised the bridge. A repeated call must not add a second set of
    // components, nor count as another launch in the record.
    VantorelManager::Initialize();
    launch.App().RunFrames(1);
    EXPECT_EQ(launch.App().GetScene().FindObjectsOfType<Vantorel::Analytics>().size(), 1u);
    EXPECT_EQ(launch.App().GetScene().FindObjectsOfType<Vantorel::AdManager>().size(), 1u);
    EXPECT_EQ(launch.StoredRecord(), R"({"installDate":"2026-03-06","sessionCount":1})");
    ASSERT_NE(Vantorel::AdManager::Instance(), nullptr);
    EXPECT_EQ(Vantorel::AdManager::Instance()->GetGameObject().Name(), "AdManager");
}

TEST(VantorelManager, ARewardedVideoLoadsPlaysRewardsClosesAndLoadsAgain)
{
    const EngineTests::TempFolder data;
    Launch launch(data);
    const Vantorel::Settings& settings = Vantorel::Settings::Get();
    EXPECT_FALSE(VantorelManager::RewardedAvailable());
    // The extra 0.1 second puts the clock safely past the load time instead of exactly on it.
    launch.Advance(settings.rewardedLoadSeconds + 0.1);
    EXPECT_TRUE(VantorelManager::RewardedAvailable());

    std::vector<bool> results;
    VantorelManager::PlayRewarded([&](bool success) { results.push_back(success); });
    // The playing flag is raised within PlayRewarded itself, before any frame runs.
    EXPECT_TRUE(VantorelManager::RewardedPlaying());
    ASSERT_NE(Vantorel::DesktopAdNetwork::Current(), nullptr);
    EXPECT_TRUE(Vantorel::DesktopAdNetwork::Current()->Showing());
    // Stops half a second before the end; the 0.6 below then lands 0.1 second past it.
    launch.Advance(settings.rewardedVideoSeconds - 0.5);
    EXPECT_TRUE(results.empty());
    launch.Advance(0.6);
    // The callback runs twice for a watched video: true when it completes, then false when it
    // closes. A caller must therefore not read the false as a lost reward.
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_FALSE(VantorelManager::RewardedPlaying());
    EXPECT_FALSE(VantorelManager::RewardedAvailable());

    // Nobody asks for the next video; closing the last one starts a new load that takes the same
    // time.
    launch.Advance(settings.rewardedLoadSeconds + 0.1);
    EXPECT_TRUE(VantorelManager::RewardedAvailable());
}

TEST(VantorelManager, ASkippedVideoOnlyClosesAndAVideoThatIsNotReadyClosesAtOnce)
{
    const EngineTests::TempFolder data;
    Launch launch(data);
    std::vector<bool> results;
    VantorelManager::PlayRewarded([&](bool success) { results.push_back(success); });
    // With nothing loaded the request is answered by a close, and it takes a frame for that
    // message to arrive.
    launch.App().RunFrames(1);
    EXPECT_EQ(results, std::vector<bool>{false}); // nothing had loaded yet
    EXPECT_FALSE(VantorelManager::RewardedPlaying());

    results.clear();
    launch.Advance(Vantorel::Settings::Get().rewardedLoadSeconds + 0.1);
    VantorelManager::PlayRewarded([&](bool success) { results.push_back(success); });
    launch.Advance(1);
    // Skipped one second in, before the reward is due. The full video length is then played out to
    // show that no late completion follows the close.
    Vantorel::DesktopAdNetwork::Current()->Skip();
    launch.Advance(Vantorel::Settings::Get().rewardedVideoSeconds);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(VantorelManager::RewardedPlaying());
}

TEST(VantorelManager, RewardedMessagesInEitherOrderReachTheLastCallbackOrOnlyTheFlags)
{
    const EngineTests::TempFolder data;
    Launch launch(data);
    Engine::Scene& scene = launch.App().GetScene();
    // Before any request the messages only move the flags.
    scene.SendMessage("AdManager", "OnRewardedLoaded", "");
    EXPECT_TRUE(VantorelManager::RewardedAvailable());
    // No callback is set yet, so completion has nobody to tell, and closing still takes away the
    // availability set above.
    scene.SendMessage("AdManager", "OnRewardedCompleted", "");
    scene.SendMessage("AdManager", "OnRewardedClosed", "");
    EXPECT_FALSE(VantorelManager::RewardedAvailable());

    std::vector<std::string> calls;
    // No frame is run in this test, so the messages sent by hand are what reaches the callbacks.
    // The second request replaces the callback of the first, which is never told anything.
    VantorelManager::PlayRewarded(
        [&](bool success) { calls.push_back(success ? "first:true" : "first:false"); });
    VantorelManager::PlayRewarded(
        [&](bool success) { calls.push_back(success ? "last:true" : "last:false"); });
    scene.SendMessage("AdManager", "OnRewardedClosed", "ignored");
    EXPECT_FALSE(VantorelManager::RewardedPlaying());
    // Closing clears the playing flag but keeps the callback, so a completion that arrives after
    // the close still delivers the reward.
    scene.SendMessage("AdManager", "OnRewardedCompleted", "ignored");
    EXPECT_EQ(calls, (std::vector<std::string>{"last:false", "last:true"}));
}

TEST(VantorelManager, BeforeInitializeNothingReachesThePlugInButTheCallbackIsKept)
{
    Engine::Application application;
    std::vector<bool> results;
    VantorelManager::PlayRewarded([&](bool success) { results.push_back(success); });
    VantorelManager::ShowInterstitial();
    VantorelManager::WebAnalyticsHit("Level1", "", "", 0);
    VantorelManager::EventAnalyticsDesign("puzzle_start:en:quest:level1", 1.0f);
    EXPECT_FALSE(VantorelManager::RewardedAvailable());
    EXPECT_FALSE(VantorelManager::RewardedPlaying());
    // The callback is held by the bridge's static state and not by a scene object, so it can be
    // reached without Initialize.
    VantorelManager::NotifyRewardedCompleted(true);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(VantorelManager::GetBannerHeight(), 200.0f);
    // Drops the stored callback, which refers to the local results and must not outlive this test.
    VantorelManager::Shutdown();
}

TEST(VantorelManager, ThePlugInsConsentRequestOpensThePopupOnlyUntilConsentIsStored)
{
    const EngineTests::TempFolder data;
    {
        Launch launch(data);
        // The request made at start is delivered with the first frame; before it there is no popup
        // to find.
        launch.App().RunFrames(1);
        const Engine::GameObject* popup = launch.App().GetScene().Find("GDPRManager");
        ASSERT_NE(popup, nullptr);
        EXPECT_NE(popup->GetComponent<Vantorel::GDPRManager>(), nullptr);
        // Consent is written straight to the store, so this test depends on the key alone and not
        // on the popup's button.
        Engine::Preferences::Current().SetInt(Vantorel::GDPRManager::ConsentKey, 1);
    }
    Launch launch(data);
    launch.App().RunFrames(1);
    // Asks once more on top of the request at start, so both ways of asking are covered by the
    // check below.
    launch.App().GetScene().SendMessage("VantorelManager", "ShowGDPRConsent", "");
    EXPECT_EQ(launch.App().GetScene().Find("GDPRManager"), nullptr);
}

TEST(VantorelManager, AnalyticsReachTheSdksAndTheTrackingCodeIsNeverWritten)
{
    const EngineTests::TempFolder data;
    // Declared outside the launch, so it also records what is logged during start and shutdown.
    Engine::LogCapture log;
    {
        Launch launch(data);
        launch.App().RunFrames(1); // the social SDK starts before the first frame
        // The first argument alone becomes a screen view; with an action given, as in the next
        // call, the hit becomes an event with action, label and value.
        VantorelManager::WebAnalyticsHit("Level12", "", "", 0);
        VantorelManager::WebAnalyticsHit("Shop", "coins", "bought", 20);
        VantorelManager::EventAnalyticsDesign("puzzle_start:en:quest:level12", 1.0f);
        VantorelManager::EventAnalyticsProgression(Engine::ProgressionStatus::Complete, "world", "level", "",
                                                   7);
        // Stops half a second before the delay ends, so the design event is still the last one
        // written; the further second carries the clock past it.
        launch.Advance(Vantorel::Analytics::ProgressionDelaySeconds - 0.5);
        EXPECT_EQ(SdkEvents(data).back()["kind"], "design"); // the progression waits
        launch.Advance(1);
    }
    // The comparison covers the order as well as the kinds, which is what lets the events be
    // picked by index afterwards: 5 to 8 are the four calls made above.
    std::vector<std::string> kinds;
    for (const auto& event : SdkEvents(data))
        kinds.push_back(event["kind"]);
    EXPECT_EQ(kinds, (std::vector<std::string>{"gameAnalyticsInitialized", "socialInitialized", "activateApp",
                                               "deferredAppLink", "webAnalyticsStarted", "screenView",
                                               "eventHit", "design", "progression"}));
    const auto events = SdkEvents(data);
    EXPECT_EQ(events[5]["name"], "Level12");
    // The time is the launch clock converted to UTC, 01:00 minus two hours. The hit was sent after
    // a single frame, so the whole seconds are still at zero.
    EXPECT_EQ(events[6],
              nlohmann::json::parse(R"({"time":"2026-03-06T23:00:00Z","kind":"eventHit","name":"Shop",
        "value":20,"fields":{"action":"coins","label":"bought"}})"));
    EXPECT_EQ(events[7]["name"], "puzzle_start:en:quest:level12");
    EXPECT_EQ(events[7]["value"], 1.0);
    EXPECT_EQ(events[8]["fields"]["progression01"], "world");
    EXPECT_EQ(events[8]["value"], 7);

    const std::string code = Vantorel::Settings::Get().androidTrackingCode;
    // An empty text is found at position 0 of any string, so the searches below mean something
    // only for a code that is not empty.
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(Engine::Files::ReadAllText(data / Engine::DesktopSdks::EventFileName)->find(code),
              std::string::npos);
    for (const auto& entry : log.Entries())
        EXPECT_EQ(entry.Message.find(code), std::string::npos) << entry.Message;
}

TEST(VantorelManager, ADeferredAppLinkReachesThePlugInEscapedOnce)
{
    const EngineTests::TempFolder data;
    Engine::LogCapture log;
    Engine::EngineSettings settings;
    // Holds a space, reserved characters, a two-byte UTF-8 letter and a tilde, so each kind of
    // escaping shows up in the result.
    settings.DeferredAppLink = "https://x.example/a b?c=1&d=\xC3\xA9~";
    {
        Launch launch(data, Engine::DateTime(2026, 3, 7, 1, 0, 0), settings);
        launch.App().RunFrames(1);
    }
    // The space becomes a plus, the accented letter becomes one escape per byte, %c3%a9, and the
    // tilde and the dot stay as they are. Escaping twice would turn %3a into %253a and the text
    // would not match.
    EXPECT_EQ(
        log.Count(
            LogLevel::Info,
            "[DesktopAdNetwork] Deferred app link: https%3a%2f%2fx.example%2fa+b%3fc%3d1%26d%3d%c3%a9~"),
        1);
    // Forgets the first launch, so the entries searched below come from the one whose settings
    // carry no link.
    log.Clear();
    Launch without(data);
    without.App().RunFrames(1);
    for (const auto& entry : log.Entries())
        EXPECT_EQ(entry.Message.find("Deferred app link"), std::string::npos);
}

} // namespace
