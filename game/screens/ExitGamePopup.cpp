// ExitGamePopup.cpp
// Quitting, or staying.
#include "game/screens/ExitGamePopup.h"

#include "engine/platform/AppInfo.h"
#include "game/screens/sounds.h"

namespace VantorelLab
{

void ExitGamePopup::OnExitGame()
{
    Engine::AppInfo::Quit();
}

void ExitGamePopup::OnCancel()
{
    PlayTap();
    Hide();
}

} // namespace VantorelLab
