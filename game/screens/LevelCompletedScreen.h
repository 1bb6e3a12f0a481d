// LevelCompletedScreen.h
// The celebration after a solved level: the board and photo stay, coins are paid out, next leads on.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/tween/Sequence.h"
#include "game/rules/GameController.h"
#include "game/ui/Screen.h"

#include <optional>

namespace Engine
{
class CanvasGroup;
class GameObject;
class Image;
class Localize;
class LocalizeParameters;
class RectTransform;
class Text;
class Transform;
} // namespace Engine

namespace VantorelLab
{

class Level;

/**
 * Shown after every word of a level is solved. Each show plays the celebration afresh: the
 * congratulations pulse, the completed effect, the earned amount hopping in, coins flying to the
 * header and the next button fading in; one tap after `SkipAnimationThreshold` finishes it at once.
 * The scene wires its references before the object is first activated.
 */
class LevelCompletedScreen final : public Screen
{
public:
    Engine::Text* TitleText = nullptr;
    Engine::Localize* TitleTextLocalize = nullptr;
    Engine::LocalizeParameters* TitleParamsManager = nullptr;
    Engine::Image* CompletedLevelPhoto = nullptr;
    /** The balance in the header. */
    Engine::Text* CoinsText = nullptr;
    Engine::Text* EarnedCoinsText = nullptr;
    Engine::GameObject* CongratulationsText = nullptr;
    /** The game screen's board container, borrowed while this screen shows. */
    Engine::Transform* WordBoardContainer = nullptr;
    Engine::RectTransform* EarnedCoinsPanel = nullptr;
    Engine::CanvasGroup* NextButtonCanvasGroup = nullptr;
    /** Where the flying coins end and where they start. */
    Engine::Transform* HeaderCoinIcon = nullptr;
    Engine::Transform* EarnedCoinIcon = nullptr;
    /** Seconds after showing before a tap may cut the celebration short. */
    float SkipAnimationThreshold = 0.5f;
    Engine::Localize* NextButtonLocalize = nullptr;
    Engine::LocalizeParameters* NextButtonParamsManager = nullptr;

    ScreenNames Id() const override { return ScreenNames::LevelCompleted; }
    void Show(bool back, bool immediate) override;

    void OnNext();
    /** A tap anywhere on the screen. */
    void OnSkipAnimations();
    void OnAddCoins();
    void UpdateCoins();

protected:
    void Start() override;

private:
    void OnCoinsUpdated();
    void UpdateTexts(const Level& level);
    void ResetRewardViews();
    Engine::Sequence BuildRewardAnimation();

    std::optional<CompletedLevelInfo> _completedLevelInfo;
    Engine::Sequence _rewardAnimationSequence;
    Engine::Sequence _coinsAnimationSequence;
    Engine::DateTime _shownAt;
    bool _hasSkippedAnimations = false;
};

} // namespace VantorelLab
