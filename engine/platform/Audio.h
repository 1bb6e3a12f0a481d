// Audio.h
// The application's audio toolkit: the packed audio bank on the sound device, or silence.
#pragma once

#include "engine/core/Application.h"
#include "engine/platform/AudioBank.h"
#include "engine/platform/IAudioPlayer.h"

#include <memory>

namespace Engine
{

/**
 * The audio toolkit of an application. It reads the audio bank from the packed resources and
 * plays it on the sound device (SDL2_mixer); headless, or when no device opens, it is a
 * `NullAudioPlayer` (the latter with one warning), which is never fatal. The device opens in the
 * frame after the first, not while the player waits for the first picture; until then a
 * `NullAudioPlayer` takes the requests, and the device's player replays them as it opens. The music
 * moves on in the platform-events stage of every frame.
 * \sa IAudioPlayer, AudioBank, EngineSettings
 */
class Audio final : public IApplicationService
{
public:
    explicit Audio(Application& application);

    IAudioPlayer& Player() { return *_player; }

private:
    void OpenDevice();

    AudioBank _bank;
    std::unique_ptr<IAudioPlayer> _player;
    bool _deviceWanted;
};

} // namespace Engine
