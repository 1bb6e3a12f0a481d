// Audio.cpp
// Choosing the audio player and moving its music on every frame.
#include "engine/platform/Audio.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/EngineSettings.h"
#include "engine/platform/NullAudioPlayer.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/platform/Resources.h"

#include <fmt/format.h>

namespace Engine
{

namespace
{

// Plays the bank through whichever player is current: a silent one that takes requests at first,
// then the device's own. A frame step drives this. Once a frame has run, and unless headless, it
// makes one attempt to open the device, then updates the current player. A successful opening
// replays the stored requests into the new player before it replaces the silent one; a failed one
// leaves the silent player in place.
AudioBank LoadBank()
{
    const auto json = Resources::LoadJson(AudioBank::ResourcePath);
    if (!json)
    {
        Log::Error(
            fmt::format("[Audio] No audio bank at '{0}'; nothing will play.", AudioBank::ResourcePath));
        return {};
    }
    return AudioBank::FromJson(*json);
}

void Replay(IAudioPlayer& player, const AudioRequest& request)
{
    switch (request.Kind)
    {
    case AudioRequestKind::Sound:
        player.PlaySound(request.Name);
        return;
    case AudioRequestKind::Playlist:
        player.PlayPlaylist(request.Name);
        return;
    case AudioRequestKind::Pause:
        player.PauseMusic(request.FadeSeconds);
        return;
    case AudioRequestKind::Resume:
        player.ResumeMusic(request.FadeSeconds);
        return;
    }
}

} // namespace

// _player is built from _bank, so _bank must stay declared before it in the class. The frame step
// captures this, so the object must stay at its address while the step can run.
Audio::Audio(Application& application)
    : _bank(LoadBank()), _player(std::make_unique<NullAudioPlayer>(_bank)),
      _deviceWanted(!EngineSettings::Current().Headless)
{
    application.AddFrameStep(FrameStage::PlatformEvents, [this, &application] {
        if (_deviceWanted && application.FramesRun() > 0)
            OpenDevice();
        _player->Update(Time::unscaledDeltaTime());
    });
}

void Audio::OpenDevice()
{
    // Cleared before the attempt, so a failure is not tried again on later frames.
    _deviceWanted = false;
    std::string failure;
    auto device = PlatformBackend::Current().OpenAudioPlayer(_bank, Resources::Root(), failure);
    if (!device)
    {
        Log::Warning(fmt::format("[Audio] No audio device ({0}); the game runs without sound.", failure));
        return;
    }
    // The cast holds because _player is still the constructor's NullAudioPlayer: this is its only
    // replacement and happens once. Replaying must precede the move, which destroys the list.
    for (const AudioRequest& request : static_cast<NullAudioPlayer&>(*_player).Requests())
        Replay(*device, request);
    _player = std::move(device);
}

} // namespace Engine
