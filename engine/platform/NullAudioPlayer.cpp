// NullAudioPlayer.cpp
// Recording the audio requests.
#include "engine/platform/NullAudioPlayer.h"

namespace Engine
{

// Turns each playback call into an entry in one request list and makes no sound.
void NullAudioPlayer::PlaySound(std::string_view id)
{
    _requests.push_back({AudioRequestKind::Sound, std::string(id)});
}

void NullAudioPlayer::PlayPlaylist(std::string_view name)
{
    _requests.push_back({AudioRequestKind::Playlist, std::string(name)});
    // A name missing from the bank is recorded too but leaves the flag alone. Once set, the flag
    // stays set, even through PauseMusic.
    if (_bank.Playlists.contains(name))
        _playlistStarted = true;
}

void NullAudioPlayer::PauseMusic(float fadeSeconds)
{
    _requests.push_back({AudioRequestKind::Pause, "", fadeSeconds});
}

void NullAudioPlayer::ResumeMusic(float fadeSeconds)
{
    _requests.push_back({AudioRequestKind::Resume, "", fadeSeconds});
}

} // namespace Engine
