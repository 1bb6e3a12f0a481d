// ExitGamePopup.h
// The confirmation before the back key on the main menu leaves the game.
#pragma once

#include "game/ui/Popup.h"

namespace VantorelLab
{

class ExitGamePopup final : public Popup
{
public:
    PopupNames Id() const override { return PopupNames::ExitGame; }
    void OnBackgroundClicked() override { OnCancel(); }

    /** Quits at once: no sound, and the popup stays up while the application closes. */
    void OnExitGame();
    void OnCancel();
};

} // namespace VantorelLab
