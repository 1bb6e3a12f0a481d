// PlayedSounds.h
// The sounds a headless run asked for, read off its silent audio player.
#pragma once

#include "engine/core/Application.h"
#include "engine/platform/Audio.h"
#include "engine/platform/NullAudioPlayer.h"

#include <string>
#include <vector>

namespace GameTests
{

/** The sounds `app` played since the last call, by item ID; headless runs play them silently. */
inline std::vector<std::string> TakeSounds(Engine::Application& app)
{
    auto& player = dynamic_cast<Engine::NullAudioPlayer&>(app.GetService<Engine::Audio>().Player());
    std::vector<std::string> sounds;
    for (const auto& request : player.Requests())
        if (request.Kind == Engine::AudioRequestKind::Sound)
            sounds.push_back(request.Name);
    player.ClearRequests();
    return sounds;
}

} // namespace GameTests
