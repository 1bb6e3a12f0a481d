// WatchAdPopup.h
// The offer of coins for a rewarded video, or a short message when no video is ready.
#pragma once

#include "engine/tween/Sequence.h"
#include "game/ui/Popup.h"

namespace Engine
{
class Text;
}

namespace VantorelLab
{

/**
 * A completed video replaces this popup by the collect popup, through the game controller. The
 * "not available" message fades in, stays and fades out; its sequence is built once and replayed.
 */
class WatchAdPopup final : public Popup
{
public:
    Engine::Text* RewardAmountText = nullptr;
    Engine::Text* VideoNotAvailableText = nullptr;
    /** Seconds the message stays fully shown. */
    float VideoNotAvailableTextShowDuration = 3;
    /** Seconds of each of its fades. */
    float VideoNotAvailableTextFadeDuration = 0.3f;

    PopupNames Id() const override { return PopupNames::WatchAd; }
    void OnShowing(const PopupData& inData) override;
    void OnBackgroundClicked() override { OnClose(); }

    void OnWatchAd();
    /** Also where a video that failed or was closed early ends up. */
    void OnClose();

protected:
    void Start() override;

private:
    void SetMessageAlpha(float alpha);
    Engine::Sequence BuildMessageAnimation();

    bool _isAnimating = false;
    Engine::Sequence _animation;
};

} // namespace VantorelLab
