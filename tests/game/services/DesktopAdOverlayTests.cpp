// DesktopAdOverlayTests.cpp
// The desktop advert network's overlay in a headless window: on top, skipped, played out, blocking clicks,
// drawn.
#include "game/services/vantorel/DesktopAdOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/platform/NativeObjects.h"
#include "engine/platform/Preferences.h"
#include "engine/sdl/SdlShell.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/scene/EngineStartup.h"
#include "game/services/vantorel/DesktopAdNetwork.h"
#include "game/services/vantorel/GDPRCanvas.h"
#include "game/services/vantorel/GDPRManager.h"
#include "game/services/vantorel/Settings.h"
#include "game/services/vantorel/VantorelManager.h"
#include "tests/support/HeadlessShell.h"
#include "tests/support/SavedFrame.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Engine::Vector2;
using EngineTests::Rgba;

constexpr int ScreenWidth = 360;
constexpr int ScreenHeight = 640;

// A headless window whose game canvas is one white full-screen button, with the bridge initialised
// and a rewarded video loaded.
class AdOverlay : public testing::Test
{
protected:
    void SetUp() override
    {
        Engine::EngineSettings settings =
            EngineTests::HeadlessSettings(data.Path(), ScreenWidth, ScreenHeight);
        settings.AssetsDir = WORDFRAME_GAME_ASSETS; // the shell loads its fonts from there
        startup.emplace(settings);
        shell = Engine::SdlShell::Create(settings);
        ASSERT_NE(shell, nullptr);
        // No consent popup: it would sit above the advert.
        Engine::Preferences::Current().SetInt(Vantorel::GDPRManager::ConsentKey, 1);

        auto& game =
            App().GetScene().CreateObject("Game", std::make_unique<Engine::RectTransform>(), nullptr);
        gameCanvas = &game.AddComponent<Engine::Canvas>();
        gameCanvas->SetSortOrder(1000);
        auto& screen = Engine::CreateUIObject(App().GetScene(), "Screen", &game.GetTransform(),
                                              Engine::RectPlacement::Stretched())
                           .GetGameObject();
        screen.AddComponent<Engine::Image>();
        screen.AddComponent<Engine::Button>().OnClick().Subscribe([this] { ++gameClicks; });

        VantorelManager::Initialize();
        App().AdvanceSeconds(Vantorel::Settings::Get().rewardedLoadSeconds + 0.1);
        ASSERT_TRUE(VantorelManager::RewardedAvailable());
    }

    void TearDown() override
    {
        VantorelManager::Shutdown();
        App().RunFrames(1);
        shell.reset();
        Engine::NativeObjects::UnregisterStandIn(VantorelManager::NativeClassName);
        startup.reset();
    }

    Engine::Application& App() { return shell->GetApplication(); }

    void PlayRewarded()
    {
        VantorelManager::PlayRewarded([this](bool success) { results.push_back(success); });
        App().RunFrames(1);
    }

    /** The overlay's root object, or none before the first advert. */
    Engine::GameObject* Overlay() const
    {
        return shell->GetApplication().GetScene().Find(Vantorel::DesktopAdOverlay::ObjectName);
    }
    bool OverlayShows() const { return Overlay() && Overlay()->ActiveInHierarchy(); }
    const Engine::RectTransform& RectOf(const std::string& path) const
    {
        return static_cast<const Engine::RectTransform&>(*Overlay()->GetTransform().Find(path));
    }
    template <typename T> const T& Part(const std::string& path) const
    {
        return *Overlay()->GetTransform().Find(path)->GetGameObject().GetComponent<T>();
    }

    /** A tap at `at` (screen pixels, y up) and the frames that deliver what it caused. */
    void Tap(Vector2 at)
    {
        Engine::Input& input = App().GetService<Engine::Input>();
        input.FeedTouch(0, Engine::TouchPhase::Began, at);
        input.FeedTouch(0, Engine::TouchPhase::Ended, at);
        App().RunFrames(2);
    }
    void TapSkip() { Tap(RectOf("Skip").WorldRect().Center()); }

    /** Renders a frame, saves it as PNG and reads it back from the file. */
    EngineTests::Frame SavedFrame()
    {
        App().RunFrames(1);
        return EngineTests::SaveAndDecode(*shell, data / "frame.png");
    }

    EngineTests::TempFolder data;
    // Declared first, so that the engine is pointed back at nothing after the shell ends.
    std::optional<VantorelLab::EngineStartup> startup;
    std::unique_ptr<Engine::SdlShell> shell;
    Engine::Canvas* gameCanvas = nullptr;
    int gameClicks = 0;
    std::vector<bool> results;
};

TEST_F(AdOverlay, ARewardedVideoShowsOnTopCountsDownAndAtItsEndRewardsClosesAndHides)
{
    const float seconds = Vantorel::Settings::Get().rewardedVideoSeconds;
    PlayRewarded();
    ASSERT_TRUE(OverlayShows());
    const auto* canvas = Overlay()->GetComponent<Engine::Canvas>();
    EXPECT_EQ(App().GetService<Engine::UISystem>().Canvases().back(), canvas);
    EXPECT_GT(canvas->SortOrder(), gameCanvas->SortOrder());
    EXPECT_EQ(Part<Engine::Text>("Video/Title").GetText(), "Rewarded video");
    EXPECT_EQ(Part<Engine::Text>("Skip/Label").GetText(), "Skip");
    // The consent popup, asked for at start, is the one thing above the advert.
    auto& consent = Vantorel::GDPRCanvas::Build(App().GetScene(), nullptr);
    App().RunFrames(1);
    const auto& canvases = App().GetService<Engine::UISystem>().Canvases();
    EXPECT_EQ(canvases.back(), consent.GetComponent<Engine::Canvas>());
    EXPECT_EQ(canvases[canvases.size() - 2], canvas);
    App().GetScene().Destroy(consent);

    // The bar and the countdown follow the network's clock.
    App().AdvanceSeconds(seconds / 2 - 0.2);
    const Vantorel::DesktopAdNetwork& network = *Vantorel::DesktopAdNetwork::Current();
    EXPECT_NEAR(RectOf("Video/Track/Fill").AnchorMax().x, network.Progress(), 1e-6f);
    EXPECT_GT(network.Progress(), 0.4f);
    EXPECT_EQ(Part<Engine::Text>("Video/Countdown").GetText(),
              std::to_string(static_cast<int>(std::ceil(network.SecondsLeft()))));
    EXPECT_TRUE(results.empty());

    App().AdvanceSeconds(seconds / 2 + 0.3);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_FALSE(OverlayShows());
    EXPECT_EQ(gameClicks, 0);
}

TEST_F(AdOverlay, TheSkipControlClosesTheVideoEarlyWithoutReward)
{
    PlayRewarded();
    App().AdvanceSeconds(1);
    TapSkip();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(OverlayShows());
    EXPECT_FALSE(VantorelManager::RewardedPlaying());
    App().AdvanceSeconds(Vantorel::Settings::Get().rewardedVideoSeconds);
    EXPECT_EQ(results, std::vector<bool>{false}); // no late reward either
    EXPECT_EQ(gameClicks, 0);
}

TEST_F(AdOverlay, ClicksWhileTheOverlayShowsNeverReachTheGameUnderneath)
{
    const Vector2 corner{10, 10}, middle{ScreenWidth / 2.0f, ScreenHeight / 2.0f};
    PlayRewarded();
    Tap(corner);
    Tap(middle);
    EXPECT_EQ(gameClicks, 0);
    EXPECT_TRUE(OverlayShows());
    EXPECT_TRUE(results.empty());

    TapSkip();
    Tap(corner); // the same tap reaches the game once the overlay is gone
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(AdOverlay, AnInterstitialShowsForItsTimeAndGoesWithoutTouchingTheVideo)
{
    VantorelManager::ShowInterstitial();
    App().RunFrames(1);
    ASSERT_TRUE(OverlayShows());
    EXPECT_EQ(Part<Engine::Text>("Video/Title").GetText(), "Advert");
    EXPECT_EQ(Part<Engine::Text>("Skip/Label").GetText(), "Close");
    Tap({10, 10});
    EXPECT_EQ(gameClicks, 0);

    App().AdvanceSeconds(Vantorel::Settings::Get().interstitialSeconds);
    EXPECT_FALSE(OverlayShows());
    EXPECT_TRUE(VantorelManager::RewardedAvailable()); // the loaded video is still there
    EXPECT_TRUE(results.empty());

    VantorelManager::ShowInterstitial();
    App().RunFrames(1);
    TapSkip();
    EXPECT_FALSE(OverlayShows());
}

TEST_F(AdOverlay, TheRenderedFrameIsDimmedEdgeToEdgeWithTheVideoInTheMiddle)
{
    const Rgba white{255, 255, 255, 255};
    EXPECT_EQ(SavedFrame().At(2, 2), white);
    PlayRewarded();
    const EngineTests::Frame frame = SavedFrame();
    ASSERT_EQ(frame.Width, ScreenWidth);
    // 20 % of the white game shows through the dim, in every corner the skip control leaves free.
    for (const auto& [x, y] :
         {std::array{2, 2}, std::array{2, ScreenHeight - 3}, std::array{ScreenWidth - 3, 2}})
    {
        const Rgba dimmed = frame.At(x, y);
        EXPECT_NEAR(dimmed[0], 51, 3) << x << "," << y;
        EXPECT_EQ(dimmed[0], dimmed[2]);
    }
    // The video's own colour, bluish, at its left edge away from the labels and the bar.
    const Rgba video = frame.At(30, ScreenHeight / 2);
    EXPECT_GT(video[2], video[0] + 40);
    TapSkip();
    EXPECT_EQ(SavedFrame().At(2, 2), white);
}

TEST_F(AdOverlay, SpeaksThePlayersLanguage)
{
    const struct
    {
        const char* language;
        const char* advert;
        const char* close;
        const char* video;
        const char* skip;
    } cases[] = {{"de", "Werbung", "Schließen", "Video mit Belohnung", "Weiter"},
                 {"es", "Anuncio", "Cerrar", "Vídeo con recompensa", "Saltar"}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(Engine::Localization::Current()->SetCurrentLanguage(c.language));
        VantorelManager::ShowInterstitial();
        App().RunFrames(1);
        ASSERT_TRUE(OverlayShows()) << c.language;
        EXPECT_EQ(Part<Engine::Text>("Video/Title").GetText(), c.advert);
        EXPECT_EQ(Part<Engine::Text>("Skip/Label").GetText(), c.close);
        App().AdvanceSeconds(Vantorel::Settings::Get().interstitialSeconds);
        ASSERT_FALSE(OverlayShows());
    }
    PlayRewarded();
    EXPECT_EQ(Part<Engine::Text>("Video/Title").GetText(), "Vídeo con recompensa");
    EXPECT_EQ(Part<Engine::Text>("Skip/Label").GetText(), "Saltar");
}

} // namespace
