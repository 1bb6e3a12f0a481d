// Popup.cpp
// What every popup does when it closes.
#include "game/ui/Popup.h"

#include "game/media/MediaController.h"
#include "game/ui/PopupController.h"

namespace VantorelLab
{

void Popup::OnHiding()
{
    PlaySound(Sfx::PopupClose);
}

void Popup::Hide()
{
    if (PopupController* controller = PopupController::Instance())
        controller->Hide(this, true, true, {});
}

} // namespace VantorelLab
