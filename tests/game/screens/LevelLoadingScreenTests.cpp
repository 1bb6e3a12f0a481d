// LevelLoadingScreenTests.cpp
// The loading screen over the real controllers and a content server on loopback: today's
// challenge arriving, failing and being tried again, a download that ends after the player went
// back, the coin counter and the back key. Each state is saved as a frame.
#include "tests/game/screens/ScreensGame.h"

#include "game/level/Level.h"

namespace
{

using namespace ScreensTest;

const DateTime Today(2026, 3, 7);

/** Asks for today's challenge on the main menu, which has no level for it yet. */
void AskForTheChallenge(TestGame& game)
{
    game.Tap(game.MainMenu->DailyChallengeButton->GetGameObject());
    ASSERT_EQ(game.CurrentScreen(), ScreenNames::LevelLoading);
}

/** The catalogue takes today's level, as the controller's notification check does. */
void WaitForTodaysLevel(TestGame& game)
{
    game.RunUntil([&] {
        game.Remote->NotifyAboutNewLevels();
        return game.Game->GetLastDailyChallengeDate() == Today;
    });
}

TEST(LevelLoadingScreenTest, TheChallengeStartsOnTheGameScreenWhenItsLevelArrives)
{
    const ContentServer server;
    server.AddDailyLevel(Today);
    GameState setup;
    setup.BaseUrl = server.BaseUrl();
    TestGame game(MenuOptions(setup));
    AskForTheChallenge(game);
    const auto& loading = *game.Loading;
    EXPECT_EQ(TestGame::Shown(*loading.TitleText), "Daily Challenge");
    EXPECT_EQ(loading.CurrentMessage->Term(), "levelloading/challenge-loading");
    EXPECT_FALSE(loading.BigBackButton->ActiveSelf());
    EXPECT_EQ(loading.LevelTitleText->GetText(), "March 7");
    EXPECT_EQ(loading.CoinsText->GetText(), "250");
    SettleAndSave(game, "level-loading.png");

    game.Remote->DownloadDailyChallengeLevels();
    WaitForTodaysLevel(game);
    EXPECT_EQ(game.CurrentScreen(), ScreenNames::Game);
    ASSERT_NE(game.Game->CurrentLevel, nullptr);
    EXPECT_TRUE(game.Game->CurrentLevel->IsDailyChallenge());
}

TEST(LevelLoadingScreenTest, AFailureOffersTheWayBackUntilTheNextAttemptStarts)
{
    TestGame game(MenuOptions()); // the server is unreachable
    AskForTheChallenge(game);
    const auto& loading = *game.Loading;
    game.Game->GameSave.Coins = 999;
    game.Frame(30);
    EXPECT_EQ(loading.CoinsText->GetText(), "250"); // coins are drawn on show and on download news only

    game.Remote->DownloadDailyChallengeLevels();
    game.RunUntil([&] { return loading.BigBackButton->ActiveSelf(); });
    EXPECT_EQ(loading.CurrentMessage->Term(), "levelloading/challenge-failed");
    EXPECT_EQ(loading.CoinsText->GetText(), "999");
    SettleAndSave(game, "level-loading-failed.png");

    game.Remote->DownloadDailyChallengeLevels();
    EXPECT_EQ(loading.CurrentMessage->Term(), "levelloading/challenge-loading");
    EXPECT_FALSE(loading.BigBackButton->ActiveSelf());
    game.RunUntil([&] { return loading.BigBackButton->ActiveSelf(); });

    game.TakeSounds();
    game.Tap(game.Loading->GetGameObject().GetTransform().Find("Header/AddCoinsButton")->GetGameObject());
    EXPECT_EQ(game.Popups->CurrentPopup(), game.WatchAd);
    EXPECT_EQ(game.TakeSounds(), (std::vector<std::string>{"CommonTap", "PopupOpen"}));
    game.Popups->HideCurrentPopup(false);
    game.TakeSounds();
    game.Tap(*loading.BigBackButton);
    EXPECT_EQ(game.TakeSounds(), std::vector<std::string>{"Back"});
    EXPECT_EQ(game.CurrentScreen(), ScreenNames::MainMenu);
}

TEST(LevelLoadingScreenTest, ALevelThatArrivesAfterThePlayerWentBackStartsNothing)
{
    const ContentServer server;
    server.AddDailyLevel(Today);
    GameState setup;
    setup.BaseUrl = server.BaseUrl();
    TestGame game(MenuOptions(setup));
    const VantorelLab::Level* common = game.Game->CurrentLevel;
    AskForTheChallenge(game);
    game.Remote->DownloadDailyChallengeLevels();
    game.TakeSounds();
    game.PressBack();
    EXPECT_EQ(game.TakeSounds(), std::vector<std::string>{"Back"});
    EXPECT_EQ(game.CurrentScreen(), ScreenNames::MainMenu);

    WaitForTodaysLevel(game);
    game.Frame(30);
    EXPECT_EQ(game.CurrentScreen(), ScreenNames::MainMenu);
    EXPECT_EQ(game.Game->CurrentLevel, common);
}

} // namespace
