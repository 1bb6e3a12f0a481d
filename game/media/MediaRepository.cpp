// MediaRepository.cpp
// Both switches are global and on for a fresh install.
#include "game/media/MediaRepository.h"

#include "game/storage/IGameStorage.h"

namespace VantorelLab
{

// Reads and writes the two switches straight through the storage it owns, caching neither, so a
// getter reflects the latest stored value.
MediaRepository::MediaRepository(std::unique_ptr<IGameStorage> storage) : _storage(std::move(storage)) {}

MediaRepository::~MediaRepository() = default;

bool MediaRepository::IsSoundOn() const
{
    // The last argument matches the one in `SetIsSoundOn`; change both together.
    return _storage->GetBool(SoundOnKey, true, false);
}

void MediaRepository::SetIsSoundOn(bool value)
{
    _storage->SetBool(SoundOnKey, value, false);
}

bool MediaRepository::IsMusicOn() const
{
    return _storage->GetBool(MusicOnKey, true, false);
}

void MediaRepository::SetIsMusicOn(bool value)
{
    _storage->SetBool(MusicOnKey, value, false);
}

} // namespace VantorelLab
