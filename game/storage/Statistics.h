// Statistics.h
// The player's statistics, kept with the saved game.
#pragma once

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
    json.at("HintsUsed").get_to(statistics.HintsUsed);
}

} // namespace VantorelLab
