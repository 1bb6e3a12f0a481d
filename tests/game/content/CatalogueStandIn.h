// CatalogueStandIn.h
// The game controller's catalogue totals, as the remote content tests set them, until the game
// rules build the controller.
#pragma once

#include "engine/core/DateTime.h"

#include <cstdint>
#include <optional>

namespace ContentTests
{

struct Catalogue
{
    int32_t Bundled = 0;
    int32_t Total = 0;
    std::optional<Engine::DateTime> LastDailyChallengeDate;
};

/** What `GameController`'s catalogue operations answer. */
extern Catalogue StandInCatalogue;

} // namespace ContentTests
