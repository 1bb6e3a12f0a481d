// Settings.cpp
// Reading the maker's settings asset.
#include "game/services/vantorel/Settings.h"

#include "engine/platform/Resources.h"

namespace Vantorel
{

namespace
{

// Builds the settings from a JSON asset. Load starts from a Settings holding its defaults and
// passes the fields to Read, which overwrites one only when the member exists and has the matching
// kind, string or number. Get hands out the one finished object.
template <typename T> void Read(const nlohmann::json& json, const char* name, T& field)
{
    const auto found = json.find(name);
    if (found == json.end())
        return;
    if constexpr (std::is_same_v<T, std::string>)
    {
        if (found->is_string())
            field = found->get<std::string>();
    }
    else if (found->is_number())
        field = found->get<T>();
}

Settings Load()
{
    Settings settings;
    const auto json = Engine::Resources::LoadJson(Settings::ResourcePath);
    if (!json || !json->is_object())
        return settings;
    Read(*json, "androidTrackingCode", settings.androidTrackingCode);
    Read(*json, "termsOfServiceUrl", settings.termsOfServiceUrl);
    Read(*json, "privacyPolicyUrl", settings.privacyPolicyUrl);
    Read(*json, "rewardedLoadSeconds", settings.rewardedLoadSeconds);
    Read(*json, "rewardedVideoSeconds", settings.rewardedVideoSeconds);
    Read(*json, "interstitialSeconds", settings.interstitialSeconds);
    return settings;
}

} // namespace

const Settings& Settings::Get()
{
    // A function-local static is initialised once, even when several threads arrive together;
    // later callers share this object.
    static const Settings settings = Load();
    return settings;
}

} // namespace Vantorel
