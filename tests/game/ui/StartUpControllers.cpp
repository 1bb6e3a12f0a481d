// StartUpControllers.cpp
// The two rules-controller calls of the screen start-up, answered from the test's state until
// the game rules build them.
#include "game/rules/GameController.h"
#include "game/rules/TutorialController.h"
#include "game/ui/ScreenController.h"
#include "tests/game/ui/NavigationScene.h"

namespace VantorelLab
{

bool TutorialController::HasCompletedTutorial() const
{
    return NavigationTest::StartUp.TutorialCompleted;
}

void GameController::PlayCurrentCommonLevel()
{
    ++NavigationTest::StartUp.PlayCurrentCommonLevelCalls;
    if (ScreenController* screens = ScreenController::Instance())
        screens->Show(ScreenNames::Game, false, true, true);
}

} // namespace VantorelLab
