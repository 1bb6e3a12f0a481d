// AudioBank.h
// The audio bank asset: sound items by ID and music playlists by name.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine
{

/**
 * What the audio toolkit can play: `{"sounds": {"CommonTap": "Audio/tap.wav"}, "playlists":
 * {"Default": ["Audio/music-1.ogg"]}}`, with paths relative to the packed resources' root.
 */
struct AudioBank
{
    /** The bank's place among the packed resources. */
    static constexpr const char* ResourcePath = "Audio/bank";

    std::map<std::string, std::string, std::less<>> Sounds;
    std::map<std::string, std::vector<std::string>, std::less<>> Playlists;

    /** Reads a bank; a member of the wrong kind is logged and left out. */
    static AudioBank FromJson(const nlohmann::json& json);
};

} // namespace Engine
