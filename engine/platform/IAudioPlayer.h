// IAudioPlayer.h
// The audio toolkit: sound items by ID and one music playlist at a time, with pause and resume.
#pragma once

#include <string_view>

namespace Engine
{

/**
 * Plays the sound items and playlists of an `AudioBank`. A playlist plays its tracks in order and
 * starts over after the last. Main thread only.
 * \sa Audio, AudioBank
 */
class IAudioPlayer
{
public:
    virtual ~IAudioPlayer() = default;

    /** Plays the sound item `id` once, over whatever plays; an unknown ID plays nothing. */
    virtual void PlaySound(std::string_view id) = 0;
    /** Plays the playlist `name` from its first track, replacing the music; an unknown name plays nothing. */
    virtual void PlayPlaylist(std::string_view name) = 0;
    /** Whether a playlist has been started; a paused one still counts, so it can be resumed. */
    virtual bool IsPlaylistPlaying() const = 0;
    /** Pauses the music, fading it out over `fadeSeconds` (0: at once). */
    virtual void PauseMusic(float fadeSeconds) = 0;
    /** Resumes the paused music, fading it in over `fadeSeconds` (0: at once). */
    virtual void ResumeMusic(float fadeSeconds) = 0;
    /** Moves the music on: fades and the next track. The `Audio` service calls it every frame. */
    virtual void Update(float unscaledDeltaSeconds) = 0;
};

} // namespace Engine
