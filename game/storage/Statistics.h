// Statistics.h
// The player's statistics, kept with the saved game.
#pragma once

#include "game/ui/SafeNumbers.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace VantorelLab
{

struct Statistics
{
    /** Hints used so far. */
    int32_t HintsUsed = 0;
};

// Written compact with nlohmann::ordered_json; read by member name.
template <typename Json> void to_json(Json& json, const Statistics& statistics)
{
    json = Json{{"HintsUsed", statistics.HintsUsed}};
}

template <typename Json> void from_json(const Json& json, Statistics& statistics)
{
    statistics.HintsUsed = SafeNumbers::ReadInteger<int32_t>(json.at("HintsUsed"), 0);
}

} // namespace VantorelLab
