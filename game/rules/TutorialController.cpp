// TutorialController.cpp
// Whether the tutorial level is behind the player.
#include "game/rules/TutorialController.h"

#include "game/rules/GameController.h"

namespace VantorelLab
{

bool TutorialController::HasCompletedTutorial() const
{
    const GameController* game = GameController::Instance();
    return game && game->GameSave.CurrentLevelNumber > 1;
}

} // namespace VantorelLab
