// MainMenuScreenTests.cpp
// The main menu over the real controllers: the current level or the news of levels to come, live
// through the downloads; the daily challenge button and its countdown across local midnight; the
// buttons and the back key. Each state is saved as a frame.
#include "tests/game/screens/ScreensGame.h"

#include "engine/core/Clock.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LocalizeParameters.h"
#include "game/level/Level.h"
#include "game/screens/DailyChallengeCountdown.h"

namespace
{

using namespace ScreensTest;

// The dates in the daily cases are counted from this day, and the countdown test expects the next
// challenge on March 8, so it has to stay the day on which the default game clock starts.
const DateTime Today(2026, 3, 7);

/** What the level card shows: the term of its message, or the level's number. */
struct Card
{
    // When true, the message is hidden and Term is just whatever that hidden text still holds, so
    // the tests compare Term for cards without a number.
    bool Number;
    std::string Term;
    // Shares ownership, so the picture stays alive for comparison even if the menu has since
    // replaced it.
    std::shared_ptr<const Engine::Sprite> Picture;
};

// Reading the card also checks its invariant: the play button shows exactly when the number does,
// and the message exactly when the number does not. These are EXPECTs, so a broken card is
// reported and still returned.
Card CardOf(const VantorelLab::MainMenuScreen& menu)
{
    EXPECT_EQ(menu.CurrentLevelButton->ActiveSelf(), menu.LevelNumber->GetGameObject().ActiveSelf());
    EXPECT_NE(menu.LevelsAreText->GetGameObject().ActiveSelf(),
              menu.LevelNumber->GetGameObject().ActiveSelf());
    return {menu.LevelNumber->GetGameObject().ActiveSelf(), menu.LevelsAreText->Term(),
            menu.CurrentLevelPhoto->GetSprite()};
}

TEST(MainMenuScreenTest, ALevelOnTheDeviceShowsItsPhotoNumberAndPlayButton)
{
    TestGame game(MenuOptions());
    ASSERT_EQ(game.CurrentScreen(), ScreenNames::MainMenu);
    // Kept from before the tap, so that the last check proves the game screen plays this very
    // object and not another level with the same number.
    VantorelLab::Level* level = game.Game->CurrentCommonLevel;
    ASSERT_NE(level, nullptr);
    const Card card = CardOf(*game.MainMenu);
    EXPECT_TRUE(card.Number);
    EXPECT_EQ(card.Picture, level->Sprite());
    EXPECT_EQ(TestGame::Shown(*game.MainMenu->LevelNumber->GetGameObject().GetComponent<Engine::Localize>()),
              "Level 12");
    SettleAndSave(game, "main-menu-level.png");

    // Takes the sounds made so far, so that the exact list after the tap holds the tap's own.
    game.TakeSounds();
    game.Tap(*game.MainMenu->CurrentLevelButton);
    EXPECT_EQ(game.TakeSounds(), std::vector<std::string>{"CommonTap"});
    EXPECT_EQ(game.CurrentScreen(), ScreenNames::Game);
    EXPECT_EQ(game.Game->CurrentLevel, level);
}

// The player stands at level 41, one past the packed ones. With a server maximum of 40 there is
// nothing to fetch and levels are still coming; with 42 the level is announced but has no file, so
// the download fails and the card says so.
TEST(MainMenuScreenTest, WithoutTheCurrentLevelThePlaceholderFollowsTheServerAndTheLastDownload)
{
    const struct
    {
        const char* Name;
        int ServerMax; // 0: no server, the master file is never read
        std::string Term;
        const char* Frame;
    } cases[] = {
        {"nothing read", 0, "mainmenu/levels-are-coming", "main-menu-levels-are-coming.png"},
        {"no more on the server", PackedLevels, "mainmenu/levels-are-coming", nullptr},
        {"more on the server, failed", PackedLevels + 2, "mainmenu/levels-failed-to-download",
         "main-menu-levels-failed.png"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // A new server and game for each case keep downloads from leaking into the next. The
        // server is declared first and so destroyed last, which keeps it answering while the game
        // shuts down.
        const ContentServer server;
        if (c.ServerMax > 0)
            server.SetMaxLevel(c.ServerMax); // and not one level file
        GameState setup;
        setup.CurrentLevelNumber = PackedLevels + 1;
        setup.BaseUrl = c.ServerMax > 0 ? server.BaseUrl() : Unreachable;
        TestGame game(MenuOptions(setup));
        ASSERT_EQ(game.Game->CurrentCommonLevel, nullptr);
        game.FetchMasterFile(c.ServerMax);
        game.Remote->DownloadCommonLevels();
        // With 0 or 40 the condition holds at once, as no error is due; with 42 frames run until
        // the failed download is flagged.
        game.RunUntil(
            [&] { return c.ServerMax <= PackedLevels || game.Remote->LevelsDownloadErrorOccurred(); });

        const Card card = CardOf(*game.MainMenu);
        EXPECT_FALSE(card.Number);
        EXPECT_EQ(card.Term, c.Term);
        // Without this check, two sprites that both failed to load would compare equal below.
        ASSERT_NE(card.Picture, nullptr);
        // Compares pointers, not pixels: it relies on the loader returning the same shared sprite
        // for the same picture.
        EXPECT_EQ(card.Picture,
                  Engine::Resources::LoadSprite(c.Term == "mainmenu/levels-are-coming"
                                                    ? game.MainMenu->LevelsAreComingPicture
                                                    : game.MainMenu->LevelsFailedToDownloadPicture));
        if (c.Frame)
            SettleAndSave(game, c.Frame);
    }
}

TEST(MainMenuScreenTest, AFailedDownloadTurnsIntoDownloadingAtTheNextStartAndThenIntoTheLevel)
{
    const ContentServer server;
    // Announces level 41 without its files, so the first attempt must fail; they are added before
    // the second.
    server.SetMaxLevel(PackedLevels + 1);
    GameState setup;
    setup.CurrentLevelNumber = PackedLevels + 1;
    setup.BaseUrl = server.BaseUrl();
    TestGame game(MenuOptions(setup));
    game.FetchMasterFile(PackedLevels + 1);
    game.Remote->DownloadCommonLevels();
    game.RunUntil([&] { return game.Remote->LevelsDownloadErrorOccurred(); });
    EXPECT_EQ(CardOf(*game.MainMenu).Term, "mainmenu/levels-failed-to-download");

    server.AddCommonLevel(PackedLevels + 1);
    game.Remote->DownloadCommonLevels();
    // Read with no frame in between: the card has to change during the call that starts the
    // download.
    Card card = CardOf(*game.MainMenu);
    EXPECT_EQ(card.Term, "mainmenu/levels-are-downloading");
    ASSERT_NE(card.Picture, nullptr);
    EXPECT_EQ(card.Picture, Engine::Resources::LoadSprite(game.MainMenu->LevelsAreDownloadingPicture));
    SettleAndSave(game, "main-menu-levels-downloading.png");

    game.RunUntil([&] { return game.Remote->GetMaxDownloadedLevel() == PackedLevels + 1; });
    EXPECT_EQ(CardOf(*game.MainMenu).Term, "mainmenu/levels-are-downloading"); // until the catalogue takes it
    // Hands the downloaded level to the game. The level and the card are checked straight after,
    // again without a frame.
    game.Remote->NotifyAboutNewLevels();
    ASSERT_NE(game.Game->CurrentCommonLevel, nullptr);
    card = CardOf(*game.MainMenu);
    EXPECT_TRUE(card.Number);
    EXPECT_EQ(card.Picture, game.Game->CurrentCommonLevel->Sprite());
    EXPECT_EQ(game.MainMenu->LevelNumber->GetParameterValue("value"), "41");
    SettleAndSave(game, "main-menu-downloaded-level.png");
}

TEST(MainMenuScreenTest, DownloadNewsOnAnotherScreenLeavesTheMenuAsItWas)
{
    GameState setup;
    setup.CurrentLevelNumber = PackedLevels + 1;
    TestGame game(MenuOptions(setup));
    // A marker that no state of the card uses, so a redraw by one of the three handlers below
    // would overwrite it and show up in the final check.
    game.MainMenu->LevelsAreText->SetTerm("drawn before");
    game.Screens->Show(ScreenNames::Game, false, false, false);
    game.Remote->OnCommonLevelsDownloadStarted();
    game.Remote->OnCommonLevelsDownloadFailed();
    game.Game->OnCommonLevelsDownloaded();
    EXPECT_EQ(game.MainMenu->LevelsAreText->Term(), "drawn before");
}

/** The daily challenge button's look. */
struct DailyLook
{
    float Alpha;
    bool Badge;
    bool Countdown;
    // Compares Alpha exactly, which works because the looks use 1 and 0.5, both exact as floats.
    bool operator==(const DailyLook&) const = default;
};

DailyLook LookOf(const VantorelLab::MainMenuScreen& menu)
{
    return {menu.DailyChallengeButtonCG->Alpha(), menu.DailyChallengeNewBadge->ActiveSelf(),
            menu.DailyChallengeCountdown->GetGameObject().ActiveSelf()};
}

TEST(MainMenuScreenTest, TheDailyChallengeButtonFollowsTodaysChallenge)
{
    const struct
    {
        const char* Name;
        // The day last completed, then the day last started: "started today" is March 6 and March
        // 7, which hides the badge but leaves the button at full alpha.
        VantorelLab::DailyChallengeInfo Daily;
        DailyLook Look;
        const char* Frame;
    } cases[] = {
        {"fresh", {}, {1, true, false}, "main-menu-daily-new.png"},
        {"completed yesterday", {Today.AddDays(-1), Today.AddDays(-1)}, {1, true, false}, nullptr},
        {"started today", {Today.AddDays(-1), Today}, {1, false, false}, nullptr},
        {"completed today", {Today, Today}, {0.5f, false, true}, "main-menu-daily-completed.png"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        GameState setup;
        setup.Daily = c.Daily;
        TestGame game(MenuOptions(setup));
        EXPECT_EQ(LookOf(*game.MainMenu), c.Look);
        // Holds for the dimmed button too, since a tap on it must still open the message that
        // explains the wait.
        EXPECT_TRUE(game.MainMenu->DailyChallengeButton->IsInteractable());
        if (c.Frame)
            SettleAndSave(game, c.Frame);
    }
}

TEST(MainMenuScreenTest, TheTakenChallengeCountsDownToMidnightAndIsOfferedAgainThen)
{
    GameState setup;
    setup.Daily = {Today, Today};
    TestGame game(MenuOptions(setup));
    const auto& countdown = *game.MainMenu->DailyChallengeCountdown;
    EXPECT_EQ(countdown.NextChallengeAvailableAt, DateTime(2026, 3, 8));
    EXPECT_EQ(countdown.CountdownParamsManager->GetParameterValue("value"), "03:04:05");
    EXPECT_EQ(TestGame::Shown(*countdown.GetGameObject().GetComponent<Engine::Localize>()),
              "Next in 03:04:05");

    game.TakeSounds();
    game.Tap(game.MainMenu->DailyChallengeButton->GetGameObject());
    EXPECT_EQ(game.TakeSounds(), (std::vector<std::string>{"CommonTap", "PopupOpen"}));
    EXPECT_EQ(game.Popups->CurrentPopup(), game.Message);
    EXPECT_EQ(game.Message->MessageText->Term(), "common/daily-bonus-not-available");
    EXPECT_EQ(game.Message->ButtonText->Term(), "common/ok");
    EXPECT_EQ(game.CurrentScreen(), ScreenNames::MainMenu);
    game.Popups->HideCurrentPopup(false);

    // At 23:59:59.5 less than a second is left. The countdown drops the fraction and shows
    // 00:00:00, yet the challenge must still look taken until midnight has really passed.
    game.Clock().Set(DateTime(2026, 3, 7, 23, 59, 59).Add(Engine::TimeSpan::FromSeconds(0.5)));
    game.Frame();
    EXPECT_EQ(countdown.CountdownParamsManager->GetParameterValue("value"), "00:00:00");
    EXPECT_EQ(LookOf(*game.MainMenu), (DailyLook{0.5f, false, true}));
    game.Frame(60); // one second: past midnight
    EXPECT_EQ(LookOf(*game.MainMenu), (DailyLook{1, true, false}));
    // The target moves on by itself: now that it is March 8, the next challenge comes at the
    // midnight that begins March 9.
    EXPECT_EQ(countdown.NextChallengeAvailableAt, DateTime(2026, 3, 9));
}

// The day after December 31, 9999 cannot be represented, so working out the next challenge throws.
// The exception is logged once and must not keep the menu from showing or its play button from
// working.
TEST(MainMenuScreenTest, InTheCalendarsLastSecondsTheMenuShowsWithoutATomorrowAndTheClockStopsAtTheEnd)
{
    GameState setup;
    setup.Clock = DateTime(9999, 12, 31, 23, 59, 50);
    // Created before the game, so that it also catches what is logged while the menu first shows.
    const Engine::LogCapture log;
    TestGame game(MenuOptions(setup));
    EXPECT_EQ(game.CurrentScreen(), ScreenNames::MainMenu);
    EXPECT_EQ(log.CountAt(Engine::LogLevel::Exception), 1) << "the countdown's next day";
    // Twenty seconds of frames from 23:59:50, ten more than the calendar has left; the clock must
    // stay at its last tick.
    game.Frame(20 * 60);
    EXPECT_EQ(Engine::Clock::LocalNow(), DateTime::FromTicks(DateTime::MaxTicks));
    game.Tap(*game.MainMenu->CurrentLevelButton);
    EXPECT_EQ(game.CurrentScreen(), ScreenNames::Game);
    // Still one: neither the frames past the end nor the tap may log the exception again.
    EXPECT_EQ(log.CountAt(Engine::LogLevel::Exception), 1);
}

TEST(MainMenuScreenTest, TheBadgeHidesOnLeavingTheMenuAndTheNextShowDecidesItAgain)
{
    TestGame game(MenuOptions());
    ASSERT_TRUE(game.MainMenu->DailyChallengeNewBadge->ActiveSelf());
    // The badge is checked right after this call, so it has to hide as the menu is left, not when
    // the switch ends.
    game.Game->PlayCurrentCommonLevel(); // the game screen shows
    EXPECT_FALSE(game.MainMenu->DailyChallengeNewBadge->ActiveSelf());
    game.Frame(60);
    game.Screens->Show(ScreenNames::MainMenu, true, true, true);
    EXPECT_TRUE(game.MainMenu->DailyChallengeNewBadge->ActiveSelf());
}

TEST(MainMenuScreenTest, SettingsAndTheBackKeyOpenTheirPopupsWithTheirSounds)
{
    TestGame game(MenuOptions());
    game.TakeSounds();
    game.PressBack();
    EXPECT_EQ(game.Popups->CurrentPopup(), game.ExitGame);
    // The order matters: the back key's own sound follows the popup's, while the settings button
    // below sounds its tap before the popup opens.
    EXPECT_EQ(game.TakeSounds(), (std::vector<std::string>{"PopupOpen", "Back"}));
    game.Popups->HideCurrentPopup(false);
    game.TakeSounds();

    // Found by its path in the scene, so renaming the header or the button breaks this test.
    game.Tap(game.MainMenu->GetGameObject().GetTransform().Find("Header/SettingsButton")->GetGameObject());
    EXPECT_EQ(game.Popups->CurrentPopup(), game.Settings);
    EXPECT_EQ(game.TakeSounds(), (std::vector<std::string>{"CommonTap", "PopupOpen"}));
}

} // namespace
