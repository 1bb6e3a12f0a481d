// MainMenuScreen.cpp
// The main menu's drawing, its buttons and the download news it follows.
#include "game/screens/MainMenuScreen.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/LocalizeParameters.h"
#include "game/content/DailyChallengeController.h"
#include "game/content/RemoteContentController.h"
#include "game/level/Level.h"
#include "game/media/MediaController.h"
#include "game/rules/GameController.h"
#include "game/screens/DailyChallengeCountdown.h"
#include "game/ui/PopupController.h"
#include "game/ui/ScreenController.h"

#include <string>

namespace VantorelLab
{

namespace
{

// Draws the home screen from the game, remote content and daily challenge controllers, whose state
// it reads afresh instead of keeping a copy. Show redraws both the level part and the daily
// challenge part. Download news redraws the level part alone, and only while the menu is current,
// because the next Show catches up on whatever was missed. Taps are passed on to the game or popup
// controller, and a controller that doesn't exist is skipped or replaced by a default.
void ShowPopup(PopupNames id, const PopupData& inData = {})
{
    if (PopupController* popups = PopupController::Instance())
        popups->Show(id, inData);
}

bool IsCurrentScreen()
{
    const ScreenController* screens = ScreenController::Instance();
    return screens && screens->CurrentScreenId() == ScreenNames::MainMenu;
}

// Null stands both for no game controller and for no current level; callers treat the two alike
// and fall back to the placeholder.
Level* CurrentCommonLevel()
{
    const GameController* game = GameController::Instance();
    return game ? game->CurrentCommonLevel : nullptr;
}

} // namespace

void MainMenuScreen::Start()
{
    if (GameController* game = GameController::Instance())
        game->OnCommonLevelsDownloaded = [this] { OnCommonLevelsDownloaded(); };
    if (RemoteContentController* remote = RemoteContentController::Instance())
    {
        remote->OnCommonLevelsDownloadStarted = [this] { OnDownloadStarted(); };
        remote->OnCommonLevelsDownloadFailed = [this] { OnDownloadFailed(); };
    }
    // Screen changes come through a subscription, whereas the callbacks above are single slots in
    // which an assignment replaces the previous listener.
    if (ScreenController* screens = ScreenController::Instance())
        screens->OnScreenChanged.Subscribe([this](ScreenNames screenId) { OnScreenChanged(screenId); });
}

void MainMenuScreen::Show(bool back, bool immediate)
{
    Screen::Show(back, immediate);
    UpdateRender();
    UpdateDailyChallenge();
}

void MainMenuScreen::GoBack()
{
    ShowPopup(PopupNames::ExitGame);
    PlaySound(Sfx::Back);
}

void MainMenuScreen::UpdateRender()
{
    Level* level = CurrentCommonLevel();
    CurrentLevelButton->SetActive(level != nullptr);
    // The level number and the placeholder message share one condition, so exactly one of them is
    // active after each redraw.
    LevelNumber->GetGameObject().SetActive(level != nullptr);
    LevelsAreText->GetGameObject().SetActive(level == nullptr);
    if (!level)
    {
        RenderNoCurrentLevel();
        return;
    }
    CurrentLevelPhoto->SetSprite(level->Sprite());
    LevelNumber->SetParameterValue("value", std::to_string(level->Number()));
}

void MainMenuScreen::RenderNoCurrentLevel()
{
    RemoteContentController* remote = RemoteContentController::Instance();
    const GameController* game = GameController::Instance();
    const int32_t remoteMax = remote ? remote->GetMaxRemoteLevel() : 0;
    const int32_t total = game ? game->GetTotalNumberOfLevels() : 0;
    // Compares the highest level on the server with the number the game has. With 120 on both
    // sides there is nothing to fetch and more levels are announced; with 150 against 120 the last
    // download's outcome picks the failed or the downloading message. A missing controller counts
    // as 0, so as long as the total is not negative, `remote` is non-null in the branches below.
    if (remoteMax <= total)
    {
        CurrentLevelPhoto->SetSprite(Engine::Resources::LoadSprite(LevelsAreComingPicture));
        LevelsAreText->SetTerm("mainmenu/levels-are-coming");
    }
    else if (remote->LevelsDownloadErrorOccurred())
    {
        CurrentLevelPhoto->SetSprite(Engine::Resources::LoadSprite(LevelsFailedToDownloadPicture));
        LevelsAreText->SetTerm("mainmenu/levels-failed-to-download");
    }
    else
    {
        CurrentLevelPhoto->SetSprite(Engine::Resources::LoadSprite(LevelsAreDownloadingPicture));
        LevelsAreText->SetTerm("mainmenu/levels-are-downloading");
    }
}

void MainMenuScreen::UpdateDailyChallenge()
{
    const DailyChallengeController* daily = DailyChallengeController::Instance();
    // Without the controller there is no challenge to offer: it reads as taken for today.
    const bool available = daily && daily->IsDailyChallengeAvailable();
    // Only the look changes here; the button is not disabled, and a tap on a taken challenge is
    // answered with a message in OnDailyChallenge.
    DailyChallengeButtonCG->SetAlpha(available ? 1.0f : DailyChallengeUnavailableAlpha);
    // The coming local midnight: at 22:30:00 the countdown starts from 01:30:00. It is set anew on
    // each call because a countdown left with a past moment hides itself at its next update.
    DailyChallengeCountdown->SetNextChallengeDate(Engine::Clock::Today().AddDays(1));
    DailyChallengeCountdown->GetGameObject().SetActive(!available);
    // `available` is true only when `daily` exists, so the short-circuit also guards the pointer.
    DailyChallengeNewBadge->SetActive(available && !daily->HasPlayedToday());
}

void MainMenuScreen::OnPlayCurrentLevel()
{
    PlaySound(Sfx::CommonTap);
    if (GameController* game = GameController::Instance())
        game->PlayCurrentCommonLevel();
}

void MainMenuScreen::OnDailyChallenge()
{
    PlaySound(Sfx::CommonTap);
    const DailyChallengeController* daily = DailyChallengeController::Instance();
    GameController* game = GameController::Instance();
    // Availability is asked again at the tap, since the button's look dates from the last
    // UpdateDailyChallenge.
    if (daily && game && daily->IsDailyChallengeAvailable())
    {
        game->PlayDailyChallenge();
        return;
    }
    ShowPopup(PopupNames::Message,
              {std::string("common/daily-bonus-not-available"), std::string("common/ok")});
}

void MainMenuScreen::ToSettings()
{
    PlaySound(Sfx::CommonTap);
    ShowPopup(PopupNames::Settings);
}

void MainMenuScreen::OnCommonLevelsDownloaded()
{
    // Redraws even when a level is already shown, unlike the two handlers below: those events
    // affect only the placeholder, which is not on display while there is a current level.
    if (IsCurrentScreen())
        UpdateRender();
}

void MainMenuScreen::OnDownloadStarted()
{
    if (IsCurrentScreen() && !CurrentCommonLevel())
        UpdateRender();
}

void MainMenuScreen::OnDownloadFailed()
{
    if (IsCurrentScreen() && !CurrentCommonLevel())
        UpdateRender();
}

void MainMenuScreen::OnScreenChanged(ScreenNames screenId)
{
    // The next Show brings the badge back through UpdateDailyChallenge if the challenge is still
    // available and unplayed.
    if (screenId != ScreenNames::MainMenu)
        DailyChallengeNewBadge->SetActive(false);
}

} // namespace VantorelLab
