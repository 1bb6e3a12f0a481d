// NullAudioPlayer.h
// The silent audio toolkit of headless runs and machines with no sound device; it records requests.
#pragma once

#include "engine/platform/AudioBank.h"
#include "engine/platform/IAudioPlayer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

/** What was asked of the audio toolkit. */
enum class AudioRequestKind : int32_t
{
    Sound = 0,
    Playlist = 1,
    Pause = 2,
    Resume = 3
};

/** One request made of the audio toolkit. */
struct AudioRequest
{
    AudioRequestKind Kind;
    /** The sound ID or playlist name; empty for pause and resume. */
    std::string Name;
    float FadeSeconds = 0;

    bool operator==(const AudioRequest&) const = default;
};

/**
 * Plays nothing and records the latest requests in order. It keeps the playlist state a real player
 * would have, so that code asking `IsPlaylistPlaying` behaves the same with and without sound.
 */
class NullAudioPlayer final : public IAudioPlayer
{
public:
    explicit NullAudioPlayer(AudioBank bank = {}) : _bank(std::move(bank)) {}

    void PlaySound(std::string_view id) override;
    void PlayPlaylist(std::string_view name) override;
    bool IsPlaylistPlaying() const override { return _playlistStarted; }
    void PauseMusic(float fadeSeconds) override;
    void ResumeMusic(float fadeSeconds) override;
    void Update(float) override {}

    /**
     * The most requests kept. A game without sound plays for hours and asks for sounds at every tap:
     * once there are this many, the older half is dropped.
     */
    static constexpr size_t MaxRequests = 1024;

    /** The requests since the last clear, oldest first, the latest `MaxRequests` at most. */
    const std::vector<AudioRequest>& Requests() const { return _requests; }
    void ClearRequests() { _requests.clear(); }

private:
    void Record(AudioRequest request);

    AudioBank _bank;
    std::vector<AudioRequest> _requests;
    bool _playlistStarted = false;
};

} // namespace Engine
