// AudioBank.cpp
// Reading the audio bank, leaving out what is malformed.
#include "engine/platform/AudioBank.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace Engine
{

namespace
{

// Turns the bank's JSON into the two maps, logging bad entries and carrying on, so one mistake
// does not cost the whole bank. FromJson walks the two sections through Member, which gives an
// empty object when a section cannot be used, and Tracks filters one playlist.
const nlohmann::json& Member(const nlohmann::json& json, const char* name)
{
    // Static because callers get a reference; looping over it simply does nothing. A section that
    // is absent gives it without a log entry.
    static const nlohmann::json none = nlohmann::json::object();
    if (!json.is_object() || !json.contains(name))
        return none;
    if (!json[name].is_object())
    {
        Log::Error(fmt::format("[Audio] The bank's \"{0}\" is not an object", name));
        return none;
    }
    return json[name];
}

std::vector<std::string> Tracks(const std::string& name, const nlohmann::json& tracks)
{
    std::vector<std::string> paths;
    if (tracks.is_array())
        for (const auto& track : tracks)
            if (track.is_string())
                paths.push_back(track.get<std::string>());
    // Three entries with one number among them give two paths, so the sizes differ: one error is
    // logged and the two paths are kept.
    if (!tracks.is_array() || paths.size() != tracks.size())
        Log::Error(fmt::format("[Audio] The playlist '{0}' holds something other than track paths", name));
    return paths;
}

} // namespace

AudioBank AudioBank::FromJson(const nlohmann::json& json)
{
    AudioBank bank;
    if (!json.is_object())
        Log::Error("[Audio] The bank is not a JSON object");
    for (const auto& [id, path] : Member(json, "sounds").items())
    {
        if (path.is_string())
            bank.Sounds.emplace(id, path.get<std::string>());
        else
            Log::Error(fmt::format("[Audio] The sound '{0}' has no file path", id));
    }
    // A playlist without a usable track still enters the map, with an empty list.
    for (const auto& [name, tracks] : Member(json, "playlists").items())
        bank.Playlists.emplace(name, Tracks(name, tracks));
    return bank;
}

} // namespace Engine
