// MessagePopup.h
// A message with one button, both given as localization terms.
#pragma once

#include "game/ui/Popup.h"

namespace Engine
{
class Localize;
}

namespace VantorelLab
{

/**
 * Shown with [message term, button term]; the button term is optional. Shown without data it
 * warns and keeps the texts it had.
 */
class MessagePopup final : public Popup
{
public:
    Engine::Localize* MessageText = nullptr;
    Engine::Localize* ButtonText = nullptr;

    PopupNames Id() const override { return PopupNames::Message; }
    void OnShowing(const PopupData& inData) override;
    void OnBackgroundClicked() override { OnClose(); }

    void OnClose();
};

} // namespace VantorelLab
