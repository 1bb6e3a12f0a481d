// StartUpControllers.cpp
// Playing the current level, as the screen start-up calls it, until the game rules build it:
// counted, and the game screen shown.
#include "game/rules/GameController.h"
#include "game/ui/ScreenController.h"
#include "tests/game/ui/NavigationScene.h"

namespace VantorelLab
{

void GameController::PlayCurrentCommonLevel()
{
    ++NavigationTest::StartUp.PlayCurrentCommonLevelCalls;
    if (ScreenController* screens = ScreenController::Instance())
        screens->Show(ScreenNames::Game, false, true, true);
}

} // namespace VantorelLab
