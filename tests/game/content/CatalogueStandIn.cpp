// CatalogueStandIn.cpp
// The game controller's catalogue operations, answered from the tests' catalogue until the game
// rules build them.
#include "tests/game/content/CatalogueStandIn.h"

#include "game/rules/GameController.h"

namespace ContentTests
{

Catalogue StandInCatalogue;

} // namespace ContentTests

namespace VantorelLab
{

int32_t GameController::GetTotalNumberOfLevels() const
{
    return ContentTests::StandInCatalogue.Total;
}

int32_t GameController::GetTotalNumberOfCommonBundledLevels() const
{
    return ContentTests::StandInCatalogue.Bundled;
}

std::optional<Engine::DateTime> GameController::GetLastDailyChallengeDate() const
{
    return ContentTests::StandInCatalogue.LastDailyChallengeDate;
}

} // namespace VantorelLab
