// IGameAnalyticsSdk.cpp
// Reading the game-analytics settings asset; the names of the progression statuses.
#include "engine/platform/IGameAnalyticsSdk.h"

namespace Engine
{

// Builds settings from parsed JSON by checking each value's kind before reading it, and gives
// progression statuses as text.
GameAnalyticsSettings GameAnalyticsSettings::FromJson(const nlohmann::json& json)
{
    GameAnalyticsSettings settings;
    if (!json.is_object())
        return settings;
    // The kind is checked first because `get` throws on a mismatch: a GameKey of 5 or null reads
    // as an empty string.
    const auto text = [&](const char* name) {
        const auto found = json.find(name);
        return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    settings.GameKey = text("GameKey");
    settings.SecretKey = text("SecretKey");
    // Entries that are not strings are skipped and the rest keep their order: ["a", 2, "b"] gives
    // a, b.
    if (const auto builds = json.find("Builds"); builds != json.end() && builds->is_array())
        for (const auto& build : *builds)
            if (build.is_string())
                settings.Builds.push_back(build.get<std::string>());
    return settings;
}

std::string ToString(ProgressionStatus status)
{
    switch (status)
    {
    case ProgressionStatus::Start:
        return "Start";
    case ProgressionStatus::Complete:
        return "Complete";
    case ProgressionStatus::Fail:
        return "Fail";
    }
    // Reached only by a value cast from outside the enum: 7 gives "7".
    return std::to_string(static_cast<int32_t>(status));
}

} // namespace Engine
