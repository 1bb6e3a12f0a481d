// SdlAudioPlayer.h
// The audio toolkit on SDL2_mixer: sound items on mixer channels, the playlist as the mixer's music.
#pragma once

#include "engine/platform/AudioBank.h"
#include "engine/platform/IAudioPlayer.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace Engine
{

/**
 * Plays an `AudioBank` through the audio device. Sound items are decoded when the player opens;
 * a playlist's tracks are streamed one at a time, and `Update` starts the next when one ends.
 * Fades move the music's volume frame by frame, since the mixer cannot fade into a pause.
 */
class SdlAudioPlayer final : public IAudioPlayer
{
    struct OpenKey
    {
    };

public:
    /**
     * Opens the audio device and loads the bank's sound items from files under `root`; a sound
     * that does not load is logged and plays nothing.
     * \returns the player, or none with the reason in `failure` when there is no audio device.
     */
    static std::unique_ptr<SdlAudioPlayer> Open(const AudioBank& bank, const std::string& root,
                                                std::string& failure);
    /** Use `Open`; the device must be open before a player exists. */
    SdlAudioPlayer(OpenKey, AudioBank bank, std::string root);
    ~SdlAudioPlayer() override;
    SdlAudioPlayer(const SdlAudioPlayer&) = delete;
    SdlAudioPlayer& operator=(const SdlAudioPlayer&) = delete;

    void PlaySound(std::string_view id) override;
    void PlayPlaylist(std::string_view name) override;
    bool IsPlaylistPlaying() const override { return _playlist != nullptr; }
    void PauseMusic(float fadeSeconds) override;
    void ResumeMusic(float fadeSeconds) override;
    void Update(float unscaledDeltaSeconds) override;

    /** The index of the playlist's track now playing, or none when no playlist plays. */
    std::optional<size_t> CurrentTrack() const;

private:
    struct ChunkDeleter
    {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicDeleter
    {
        void operator()(_Mix_Music* music) const;
    };

    void LoadSounds();
    /** Starts the first track from `first` on (in playlist order, wrapping) that loads and plays. */
    void StartTrack(size_t first);
    void FadeTo(float volume, float seconds);
    /** Moves the volume `seconds` further along the fade; a fade into a pause pauses at its end. */
    void StepFade(float seconds);
    void SetVolume(float volume);

    AudioBank _bank;
    std::string _root;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>, std::less<>> _sounds;
    const std::vector<std::string>* _playlist = nullptr;
    size_t _track = 0;
    std::unique_ptr<_Mix_Music, MusicDeleter> _music;
    bool _paused = false;
    float _volume = 1;
    // A fade runs while seconds are left; a fade out for a pause pauses when it ends.
    float _fadeTarget = 1;
    float _fadeSecondsLeft = 0;
    bool _pauseAfterFade = false;
};

} // namespace Engine
