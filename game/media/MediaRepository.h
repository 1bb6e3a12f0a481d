// MediaRepository.h
// The player's sound and music switches in storage.
#pragma once

#include <memory>

namespace VantorelLab
{

class IGameStorage;

/** Owns the two switch keys; each operation is one storage call, written at once. */
class MediaRepository final
{
public:
    static constexpr const char* SoundOnKey = "media-sound-on";
    static constexpr const char* MusicOnKey = "media-music-on";

    explicit MediaRepository(std::unique_ptr<IGameStorage> storage);
    ~MediaRepository();

    bool IsSoundOn() const;
    void SetIsSoundOn(bool value);
    bool IsMusicOn() const;
    void SetIsMusicOn(bool value);

private:
    std::unique_ptr<IGameStorage> _storage;
};

} // namespace VantorelLab
