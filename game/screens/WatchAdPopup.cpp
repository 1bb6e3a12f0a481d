// WatchAdPopup.cpp
// Playing the rewarded video, or telling the player that none is ready.
#include "game/screens/WatchAdPopup.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/rules/GameController.h"
#include "game/screens/sounds.h"
#include "game/services/vantorel/VantorelManager.h"
#include "game/ui/CommonLogger.h"

#include <fmt/format.h>

#include <exception>
#include <string>

namespace VantorelLab
{

// Offers the rewarded video and, when none is ready, plays a short message that fades in and out.
// A tap in OnWatchAd takes one of two paths: the video, whose callback reports success or closes
// the popup, or the message, whose sequence is built on first use and kept in _animation.
// _isAnimating blocks further taps on the message path until the sequence completes and clears it.
void WatchAdPopup::Start()
{
    if (const GameController* game = GameController::Instance())
        RewardAmountText->SetText(std::to_string(game->GameSettings.WatchVideoReward));
}

void WatchAdPopup::OnShowing(const PopupData&)
{
    VideoNotAvailableText->GetGameObject().SetActive(false);
}

void WatchAdPopup::OnWatchAd()
{
    PlayTap();
    if (VantorelManager::RewardedAvailable())
    {
        // The callback holds a bare this, so the popup has to outlive the video.
        VantorelManager::PlayRewarded([this](bool success) {
            if (!success)
            {
                OnClose();
                return;
            }
            if (GameController* game = GameController::Instance())
                game->OnVideoWatched();
        });
        return;
    }
    if (_isAnimating)
        return; // the message already shows; it is not started again
    _isAnimating = true;
    // Made transparent before it is activated, otherwise the text could flash at its old alpha
    // before the fade begins.
    SetMessageAlpha(0);
    VideoNotAvailableText->GetGameObject().SetActive(true);
    // False until the first build; afterwards the kept sequence is rewound and played again.
    if (_animation.IsActive())
    {
        _animation.Restart();
        return;
    }
    _animation = BuildMessageAnimation();
}

Engine::Sequence WatchAdPopup::BuildMessageAnimation()
{
    Engine::Text* text = VideoNotAvailableText;
    const auto fade = [this, text](float alpha) {
        return Engine::Tweens::To<float>(
            *text, [text] { return text->GetColor().a; }, [this](float value) { SetMessageAlpha(value); },
            alpha, VideoNotAvailableTextFadeDuration);
    };
    Engine::Sequence sequence = Engine::Tweens::Sequence(*this);
    sequence.Insert(0, fade(1));
    // With the default durations the fade-in runs from 0 to 0.3 seconds, the text stays until 3.3,
    // and the fade-out ends at 3.6.
    sequence.Insert(VideoNotAvailableTextFadeDuration + VideoNotAvailableTextShowDuration, fade(0));
    // Kept after completing, so that the next tap replays it.
    sequence.SetAutoKill(false);
    sequence.OnComplete([this] { _isAnimating = false; });
    return sequence;
}

void WatchAdPopup::SetMessageAlpha(float alpha)
{
    // The colour is read, changed and written back whole, so that only the alpha differs.
    Engine::Color color = VideoNotAvailableText->GetColor();
    color.a = alpha;
    VideoNotAvailableText->SetColor(color);
}

void WatchAdPopup::OnClose()
{
    try
    {
        // A failure here is only logged, so the tap and Hide below still run and the popup closes.
        _animation.Complete(true);
    }
    catch (const std::exception& exception)
    {
        CommonLogger::LogWarn(fmt::format("Could not complete animation: {0}", exception.what()));
    }
    PlayTap();
    Hide();
}

} // namespace VantorelLab
