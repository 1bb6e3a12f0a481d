// Audio.h
// The application's audio toolkit: the packed audio bank on the sound device, or silence.
#pragma once

#include "engine/core/Application.h"
#include "engine/platform/IAudioPlayer.h"

#include <memory>

namespace Engine
{

/**
 * The audio toolkit of an application. It reads the audio bank from the packed resources and
 * plays it on the sound device (SDL2_mixer); headless, or when no device opens, it is a
 * `NullAudioPlayer` (the latter with one warning), which is never fatal. The music moves on in
 * the platform-events stage of every frame.
 * \sa IAudioPlayer, AudioBank, EngineSettings
 */
class Audio final : public IApplicationService
{
public:
    explicit Audio(Application& application);

    IAudioPlayer& Player() { return *_player; }

private:
    std::unique_ptr<IAudioPlayer> _player;
};

} // namespace Engine
