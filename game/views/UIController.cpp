// UIController.cpp
// The view coordinator's forwarding. The game screen it forwards to is not part of the game yet,
// so each request has nothing to reach and ends here.
#include "game/views/UIController.h"

namespace VantorelLab
{

void UIController::UpdateLetters(bool /*initialUpdate*/)
{
}
void UIController::UpdateTutorial()
{
}
void UIController::PointTutorialTo(int32_t /*wordIndex*/, int32_t /*letterIndex*/)
{
}
void UIController::PointTutorialTo(const KeyboardLetter& /*tutorialLetter*/, float /*delay*/)
{
}

} // namespace VantorelLab
