// MediaController.h
// Plays the sound effects and the music, and keeps the player's sound and music switches.
#pragma once

#include "game/media/Sfx.h"
#include "game/ui/SingletonComponent.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Engine
{
class IAudioPlayer;
}

namespace VantorelLab
{

class MediaRepository;

/**
 * The one way the game reaches the audio toolkit. The switches live in storage only, so every
 * read sees what the settings popup last wrote.
 */
class MediaController final : public SingletonComponent<MediaController>
{
public:
    static constexpr const char* MusicPlaylistName = "Default";

    MediaController();
    ~MediaController() override;

    bool IsSoundOn() const;
    bool IsMusicOn() const;

    /** Plays `sfx` unless sound is off; a sequence number picks a variant ("GoodWord3"). */
    void PlaySound(Sfx sfx, std::optional<int32_t> sequenceNumber = std::nullopt);
    /** \returns the new value; sounds already playing go on. */
    bool ToggleSound();
    /** Starts or pauses the music to follow. \returns the new value. */
    bool ToggleMusic();
    /** Resumes a paused playlist, or starts the music playlist from its first track. */
    void StartOrResumeMusic();

protected:
    void Awake() override;
    void Start() override;

private:
    static Engine::IAudioPlayer* Player();

    std::unique_ptr<MediaRepository> _repository;
};

/** Plays `sfx` through the media controller when there is one (a scene without sound has none). */
void PlaySound(Sfx sfx, std::optional<int32_t> sequenceNumber = std::nullopt);

} // namespace VantorelLab
