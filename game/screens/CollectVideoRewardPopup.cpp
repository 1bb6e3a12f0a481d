// CollectVideoRewardPopup.cpp
// The reward's amount and its coin flight.
#include "game/screens/CollectVideoRewardPopup.h"

#include "engine/ui/Text.h"
#include "game/rules/GameController.h"
#include "game/screens/sounds.h"
#include "game/views/UIController.h"

#include <string>

namespace VantorelLab
{

namespace
{

constexpr float NextCoinDelay = 0.1f;
constexpr float CoinMoveSeconds = 0.5f;

int32_t WatchVideoReward()
{
    const GameController* game = GameController::Instance();
    return game ? game->GameSettings.WatchVideoReward : 0;
}

} // namespace

void CollectVideoRewardPopup::Start()
{
    RewardAmountText->SetText(std::to_string(WatchVideoReward()));
}

void CollectVideoRewardPopup::OnCollect()
{
    PlayTap();
    Hide();
    UIController* ui = UIController::Instance();
    if (!ui)
        return;
    // No target: the coins fly to the coordinator's default, the game screen's balance.
    ui->AnimateCoins(WatchVideoReward(), CoinIcon, nullptr, 0, NextCoinDelay, CoinMoveSeconds);
    ui->UpdateCoins();
}

} // namespace VantorelLab
