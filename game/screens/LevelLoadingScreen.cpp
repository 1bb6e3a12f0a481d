// LevelLoadingScreen.cpp
// The loading screen's drawing, its buttons and the download news it follows.
#include "game/screens/LevelLoadingScreen.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Culture.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "game/content/RemoteContentController.h"
#include "game/media/MediaController.h"
#include "game/rules/GameController.h"
#include "game/ui/PopupController.h"
#include "game/ui/ScreenController.h"

#include <string>

namespace VantorelLab
{

// Draws the wait for the daily challenge entirely from what the controllers report at that moment,
// keeping no download state of its own. Start hooks three callbacks. Download start and failure
// lead to UpdateRender, as Show does, while a finished level goes to
// GameController::PlayDailyChallenge if this screen is still current. The callbacks hold a plain
// `this`, so the screen must stay alive for as long as they can fire.
void LevelLoadingScreen::Start()
{
    if (GameController* game = GameController::Instance())
        game->OnDailyChallengeLevelDownloaded = [this] { OnDailyChallengeLevelDownloaded(); };
    if (RemoteContentController* remote = RemoteContentController::Instance())
    {
        remote->OnDailyChallengeLevelsDownloadStarted = [this] { OnDownloadStarted(); };
        remote->OnDailyChallengeLevelsDownloadFailed = [this] { OnDownloadFailed(); };
    }
}

void LevelLoadingScreen::Show(bool back, bool immediate)
{
    Screen::Show(back, immediate);
    UpdateRender();
}

void LevelLoadingScreen::UpdateRender()
{
    TitleText->SetTerm("common/daily-challenge");
    const RemoteContentController* remote = RemoteContentController::Instance();
    // Without a remote controller this is false, so the screen shows the loading message and dots
    // and hides the big back button.
    const bool failed = remote && remote->DailyChallengeLevelsDownloadErrorOccurred();
    CurrentMessage->SetTerm(failed ? "levelloading/challenge-failed" : "levelloading/challenge-loading");
    BigBackButton->SetActive(failed);
    LoadingDots->SetActive(!failed);
    LevelTitleText->SetText(Engine::Culture::MonthDay(Engine::Clock::Today()));
    const GameController* game = GameController::Instance();
    // The balance is read once per redraw; a change in between shows only at the next
    // UpdateRender.
    CoinsText->SetText(std::to_string(game ? game->GameSave.Coins : 0));
}

void LevelLoadingScreen::OnBack()
{
    PlaySound(Sfx::Back);
    if (ScreenController* screens = ScreenController::Instance())
        screens->Show(ScreenNames::MainMenu, true, true, true);
}

void LevelLoadingScreen::OnAddCoins()
{
    PlaySound(Sfx::CommonTap);
    if (PopupController* popups = PopupController::Instance())
        popups->Show(PopupNames::WatchAd);
}

void LevelLoadingScreen::OnDailyChallengeLevelDownloaded()
{
    const ScreenController* screens = ScreenController::Instance();
    if (!screens || screens->CurrentScreenId() != ScreenNames::LevelLoading)
        return; // the player went back: a late download starts nothing
    if (GameController* game = GameController::Instance())
        game->PlayDailyChallenge();
}

void LevelLoadingScreen::OnDownloadStarted()
{
    UpdateRender();
}

void LevelLoadingScreen::OnDownloadFailed()
{
    // The redraw reads the controller's error flag, not this event, so the flag must be set before
    // the event fires or the loading message would stay.
    UpdateRender();
}

} // namespace VantorelLab
