// NullAudioPlayer.cpp
// Recording the audio requests.
#include "engine/platform/NullAudioPlayer.h"

namespace Engine
{

// Turns each request into a record kept in order, and marks a playlist as started only when the
// bank holds its name; nothing clears that mark afterwards, pausing included.
void NullAudioPlayer::PlaySound(std::string_view id)
{
    Record({AudioRequestKind::Sound, std::string(id)});
}

void NullAudioPlayer::PlayPlaylist(std::string_view name)
{
    Record({AudioRequestKind::Playlist, std::string(name)});
    if (_bank.Playlists.contains(name))
        _playlistStarted = true;
}

void NullAudioPlayer::PauseMusic(float fadeSeconds)
{
    Record({AudioRequestKind::Pause, "", fadeSeconds});
}

void NullAudioPlayer::ResumeMusic(float fadeSeconds)
{
    Record({AudioRequestKind::Resume, "", fadeSeconds});
}

void NullAudioPlayer::Record(AudioRequest request)
{
    // Trimming before the push keeps the limit: at 1024 entries the oldest 512 go, so 513 remain
    // afterwards.
    if (_requests.size() >= MaxRequests)
        _requests.erase(_requests.begin(), _requests.begin() + MaxRequests / 2);
    _requests.push_back(std::move(request));
}

} // namespace Engine
