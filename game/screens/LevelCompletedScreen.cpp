// LevelCompletedScreen.cpp
// Showing the completed level, the reward sequence, skipping it, and moving on.
#include "game/screens/LevelCompletedScreen.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Culture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/LocalizeParameters.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/Level.h"
#include "game/screens/sounds.h"
#include "game/ui/PopupController.h"
#include "game/ui/ScreenController.h"
#include "game/views/UIController.h"

#include <string>

namespace VantorelLab
{

namespace
{

// The reward sequence, in seconds from the show.
constexpr float PulseScale = 2;
// One leg of the pulse: two yoyo loops take 2 x 0.5 = 1.0 s, so the text is back at its normal
// size just as the panel appears at PanelAt.
constexpr float PulseSeconds = 0.5f;
constexpr float VfxAt = 0.3f;
constexpr float PanelAt = 1.0f;
constexpr float PanelHop = 30;
constexpr float PanelHopSeconds = 0.2f;
constexpr float NextButtonAt = 2.0f;
constexpr float NextButtonFadeSeconds = 0.7f;
// Later than CoinsStartDelay (2.1), so the header still shows the old balance when the flight
// begins.
constexpr float BalanceAt = 2.5f;
// The coin flight starts just after the next button, while the header still shows the old balance.
constexpr float CoinsStartDelay = 2.1f;
constexpr float NextCoinDelay = 0.1f;
constexpr float CoinMoveSeconds = 0.5f;

constexpr const char* LevelFormatTerm = "common/level-format";
constexpr const char* NextTerm = "levelcompleted/next";

void SetAnchoredY(Engine::RectTransform& rect, float y)
{
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
}

} // namespace

void LevelCompletedScreen::Start()
{
    if (UIController* ui = UIController::Instance())
        ui->OnCoinsUpdated.Subscribe([this] { OnCoinsUpdated(); });
}

// Takes its own copy of the completed level's info, fills the texts from it, then resets the views
// before building the new sequence. That order matters: the reset kills whatever the sequence
// members still hold, so it must run before they are assigned again.
void LevelCompletedScreen::Show(bool back, bool immediate)
{
    Screen::Show(back, immediate);
    _shownAt = Engine::Clock::LocalNow();
    _hasSkippedAnimations = false;
    GameController* game = GameController::Instance();
    if (!game || !game->CompletedLevelInfo.CompletedLevel)
        return; // nothing was completed: the screen keeps what it showed
    _completedLevelInfo = game->CompletedLevelInfo;
    // Keeps its local layout; as the first child it is drawn behind everything else here.
    WordBoardContainer->SetParent(&GetTransform(), false);
    WordBoardContainer->SetAsFirstSibling();
    const Level& level = *_completedLevelInfo->CompletedLevel;
    CompletedLevelPhoto->SetSprite(_completedLevelInfo->CompletedLevel->Sprite());
    // The reward is already saved; the header catches up when the coins arrive.
    CoinsText->SetText(std::to_string(game->GameSave.Coins - _completedLevelInfo->CoinsEarned));
    // With 120 coins saved and 20 of them just earned, the header starts at 100 beside "+20";
    // UpdateCoins later raises it to 120.
    EarnedCoinsText->SetText("+" + std::to_string(_completedLevelInfo->CoinsEarned));
    UpdateTexts(level);
    ResetRewardViews();
    _rewardAnimationSequence = BuildRewardAnimation();
    if (UIController* ui = UIController::Instance())
        _coinsAnimationSequence =
            ui->AnimateCoins(_completedLevelInfo->CoinsEarned, EarnedCoinIcon, HeaderCoinIcon,
                             CoinsStartDelay, NextCoinDelay, CoinMoveSeconds);
}

// An ordinary level shows its number as the title and the plain next term on the button. A daily
// challenge shows today's date, and its button names the ordinary level that OnNext will start;
// without a current one the button keeps the plain term.
void LevelCompletedScreen::UpdateTexts(const Level& level)
{
    NextButtonLocalize->SetTerm(NextTerm);
    if (!level.IsDailyChallenge())
    {
        TitleTextLocalize->SetTerm(LevelFormatTerm);
        TitleParamsManager->SetParameterValue("value", std::to_string(level.Number()));
        return;
    }
    // An empty term leaves the title to the date.
    TitleTextLocalize->SetTerm("");
    TitleText->SetText(Engine::Culture::MonthDay(Engine::Clock::Today()));
    const GameController* game = GameController::Instance();
    if (!game || !game->CurrentCommonLevel)
        return;
    NextButtonLocalize->SetTerm(LevelFormatTerm);
    NextButtonParamsManager->SetParameterValue("value", std::to_string(game->CurrentCommonLevel->Number()));
}

// Puts back the values the new sequence starts from: scale 1, panel hidden at y 0, next button
// hidden and transparent. The old sequences are killed first, so they cannot write over these
// values afterwards.
void LevelCompletedScreen::ResetRewardViews()
{
    // A celebration cut off by a new show must not leave its pieces half-way.
    _rewardAnimationSequence.Kill();
    _coinsAnimationSequence.Kill();
    CongratulationsText->GetTransform().SetLocalScale(Engine::Vector3::One());
    EarnedCoinsPanel->GetGameObject().SetActive(false);
    NextButtonCanvasGroup->GetGameObject().SetActive(false);
    SetAnchoredY(*EarnedCoinsPanel, 0);
    CongratulationsText->SetActive(true);
    NextButtonCanvasGroup->SetAlpha(0);
}

// Lays out the celebration on one timeline: pulse from 0 to 1.0 s, effect at 0.3, panel hop from
// 1.0 to 1.4, next button fading in from 2.0 to 2.7, header balance at 2.5. The coin flight is a
// separate sequence that Show starts.
Engine::Sequence LevelCompletedScreen::BuildRewardAnimation()
{
    Engine::RectTransform* panel = EarnedCoinsPanel;
    Engine::CanvasGroup* next = NextButtonCanvasGroup;
    Engine::Sequence sequence = Engine::Tweens::Sequence(*this);
    sequence.Insert(0, Engine::Tweens::Scale(CongratulationsText->GetTransform(),
                                             {PulseScale, PulseScale, PulseScale}, PulseSeconds)
                           .SetEase(Engine::Ease::InSine)
                           .SetLoops(2, Engine::LoopType::Yoyo));
    sequence.InsertCallback(VfxAt, [] {
        if (UIController* ui = UIController::Instance())
            ui->ShowLevelCompletedVfx();
    });
    sequence.InsertCallback(PanelAt, [panel] { panel->GetGameObject().SetActive(true); });
    // PanelHop is the y to reach, not a distance; it gives a hop of 30 because the reset left the
    // panel at 0. The second loop brings it back down.
    sequence.Insert(PanelAt, Engine::Tweens::To<float>(
                                 panel->GetGameObject(), [panel] { return panel->AnchoredPosition().y; },
                                 [panel](float y) { SetAnchoredY(*panel, y); }, PanelHop, PanelHopSeconds)
                                 .SetLoops(2, Engine::LoopType::Yoyo));
    sequence.InsertCallback(NextButtonAt, [next] { next->GetGameObject().SetActive(true); });
    sequence.Insert(NextButtonAt,
                    Engine::Tweens::To<float>(
                        *next, [next] { return next->Alpha(); },
                        [next](float alpha) { next->SetAlpha(alpha); }, 1, NextButtonFadeSeconds)
                        .SetEase(Engine::Ease::OutSine));
    sequence.InsertCallback(BalanceAt, [this] { UpdateCoins(); });
    return sequence;
}

void LevelCompletedScreen::OnSkipAnimations()
{
    if (_hasSkippedAnimations)
        return;
    // A tap that comes too early leaves the flag unset, so a later one can still skip.
    if ((Engine::Clock::LocalNow() - _shownAt).TotalSeconds() < SkipAnimationThreshold)
        return;
    PlayTap();
    _hasSkippedAnimations = true;
    // The panel, the next button and the final balance appear through callbacks in this sequence,
    // so finishing it has to run them too; otherwise the button would stay inactive.
    _rewardAnimationSequence.Complete(true);
    _coinsAnimationSequence.Complete(true);
}

// Releases the finished level's resources through the screen's own copy before dropping it, then
// always goes on to the current ordinary level, even after a daily challenge.
void LevelCompletedScreen::OnNext()
{
    PlayTap();
    if (_completedLevelInfo && _completedLevelInfo->CompletedLevel)
        _completedLevelInfo->CompletedLevel->CleanupResources();
    _completedLevelInfo.reset();
    // The image would otherwise keep the photo alive after the level let go of it.
    CompletedLevelPhoto->SetSprite(nullptr);
    if (UIController* ui = UIController::Instance())
        ui->HideLevelCompletedVfx();
    if (GameController* game = GameController::Instance())
        game->PlayCurrentCommonLevel();
}

void LevelCompletedScreen::OnAddCoins()
{
    PlayTap();
    if (PopupController* popups = PopupController::Instance())
        popups->Show(PopupNames::WatchAd);
}

// Changes that arrive while another screen is current are ignored; the next Show that has a
// completed level writes the balance afresh.
void LevelCompletedScreen::OnCoinsUpdated()
{
    const ScreenController* screens = ScreenController::Instance();
    if (screens && screens->CurrentScreenId() == ScreenNames::LevelCompleted)
        UpdateCoins();
}

void LevelCompletedScreen::UpdateCoins()
{
    if (const GameController* game = GameController::Instance())
        CoinsText->SetText(std::to_string(game->GameSave.Coins));
}

} // namespace VantorelLab
