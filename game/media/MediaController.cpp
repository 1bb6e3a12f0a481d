// MediaController.cpp
// Sound IDs, the music playlist and the two switches.
#include "game/media/MediaController.h"

#include "engine/core/Application.h"
#include "engine/platform/Audio.h"
#include "game/media/MediaRepository.h"
#include "game/storage/PreferenceGameStorage.h"

#include <string>

namespace VantorelLab
{

namespace
{

// Pausing and resuming are instant: the settings popup's switch must be heard at once.
constexpr float NoFade = 0.0f;

} // namespace

MediaController::MediaController() = default;

// Defined here because the header only declares `MediaRepository`, and deleting it through the
// `unique_ptr` needs the whole type.
MediaController::~MediaController() = default;

void MediaController::Awake()
{
    SingletonComponent::Awake();
    // Until this line runs `_repository` is null, and both switches are read through it unchecked,
    // so nothing may ask for them earlier.
    _repository = std::make_unique<MediaRepository>(std::make_unique<PreferenceGameStorage>());
}

void MediaController::Start()
{
    if (IsMusicOn())
        StartOrResumeMusic();
}

bool MediaController::IsSoundOn() const
{
    return _repository->IsSoundOn();
}

bool MediaController::IsMusicOn() const
{
    return _repository->IsMusicOn();
}

void MediaController::PlaySound(Sfx sfx, std::optional<int32_t> sequenceNumber)
{
    if (!IsSoundOn())
        return;
    Engine::IAudioPlayer* player = Player();
    if (!player)
        return;
    // The effect's name is the sound ID; a sequence number is appended to it without a separator.
    std::string id = ToString(sfx);
    if (sequenceNumber)
        id += std::to_string(*sequenceNumber);
    player->PlaySound(id);
}

bool MediaController::ToggleSound()
{
    const bool soundOn = !IsSoundOn();
    _repository->SetIsSoundOn(soundOn);
    return soundOn;
}

bool MediaController::ToggleMusic()
{
    // Read before the write, because afterwards storage would already give the new value and the
    // branch below would go the wrong way.
    const bool wasOn = IsMusicOn();
    _repository->SetIsMusicOn(!wasOn);
    if (!wasOn)
        StartOrResumeMusic();
    else if (Engine::IAudioPlayer* player = Player(); player && player->IsPlaylistPlaying())
        player->PauseMusic(NoFade);
    return !wasOn;
}

void MediaController::StartOrResumeMusic()
{
    Engine::IAudioPlayer* player = Player();
    if (!player)
        return;
    // A paused playlist still counts as playing, so switching the music off and on again carries
    // on where it stopped instead of restarting the playlist.
    if (player->IsPlaylistPlaying())
        player->ResumeMusic(NoFade);
    else
        player->PlayPlaylist(MusicPlaylistName);
}

// Null when there is no application; the callers test for it and then stay silent, while the
// switches in storage still change.
Engine::IAudioPlayer* MediaController::Player()
{
    Engine::Application* application = Engine::Application::Current();
    return application ? &application->GetService<Engine::Audio>().Player() : nullptr;
}

void PlaySound(Sfx sfx, std::optional<int32_t> sequenceNumber)
{
    if (MediaController* media = MediaController::Instance())
        media->PlaySound(sfx, sequenceNumber);
}

} // namespace VantorelLab
