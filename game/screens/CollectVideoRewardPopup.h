// CollectVideoRewardPopup.h
// The thanks after a watched video: collecting flies the reward's coins to the balance.
#pragma once

#include "game/ui/Popup.h"

namespace Engine
{
class Text;
class Transform;
} // namespace Engine

namespace VantorelLab
{

/** The coins were added when the video completed; this popup only shows them arriving. */
class CollectVideoRewardPopup final : public Popup
{
public:
    Engine::Text* RewardAmountText = nullptr;
    /** Where the flying coins start. */
    Engine::Transform* CoinIcon = nullptr;

    PopupNames Id() const override { return PopupNames::CollectVideoReward; }
    void OnBackgroundClicked() override { OnCollect(); }

    void OnCollect();

protected:
    void Start() override;
};

} // namespace VantorelLab
