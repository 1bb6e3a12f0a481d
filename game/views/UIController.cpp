// UIController.cpp
// The view coordinator's forwarding; with no game screen, board or keyboard yet, each request ends here.
#include "game/views/UIController.h"

namespace VantorelLab
{

void UIController::UpdateCoins() {}
void UIController::UpdateHints() {}
void UIController::UpdateLetters(bool /*initialUpdate*/) {}
void UIController::UpdateTutorial() {}
void UIController::PointTutorialTo(int32_t /*wordIndex*/, int32_t /*letterIndex*/) {}
void UIController::PointTutorialTo(const KeyboardLetter& /*tutorialLetter*/, float /*delay*/) {}
void UIController::OnWrongWord(const Word& /*word*/) {}
void UIController::OnWordSolved(const Word& /*word*/, std::optional<HintType> /*usedHint*/) {}
void UIController::AnimateFilledLetter(int32_t /*wordIndex*/, int32_t /*letterIndex*/) {}
void UIController::AnimateRevealedLetter(int32_t /*wordIndex*/, int32_t /*letterIndex*/) {}
void UIController::AnimateKeyboardPlacedLetter(int32_t /*letterIndex*/) {}
void UIController::AnimateKeyboardRemovedLetter(int32_t /*letterIndex*/) {}
void UIController::AnimateKeyboardReturnedLetter(int32_t /*letterIndex*/) {}
void UIController::ShowRevealWordVfx(const Word& /*word*/) {}
void UIController::UpdateInactivityTimer() {}

} // namespace VantorelLab
