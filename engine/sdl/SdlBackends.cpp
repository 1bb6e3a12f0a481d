// SdlBackends.cpp
// The SDL classes behind each function of the platform's back-end.
#include "engine/sdl/SdlBackends.h"

#include "engine/platform/PlatformBackend.h"
#include "engine/platform/Texture.h"
#include "engine/sdl/ImageDecoder.h"
#include "engine/sdl/SdlAudioPlayer.h"
#include "engine/sdl/SdlPaths.h"
#include "engine/sdl/SdlSystem.h"

namespace Engine
{

// Fills one table of functions and passes it to PlatformBackend, so that platform code reaches SDL
// through these entries alone.
void SdlBackends::Install()
{
    // The lambda's declared return type turns what Open returns into an IAudioPlayer pointer; the
    // other entries are plain function addresses.
    PlatformBackend::Install({
        .OpenAudioPlayer = [](const AudioBank& bank, const std::string& root, std::string& failure)
            -> std::unique_ptr<IAudioPlayer> { return SdlAudioPlayer::Open(bank, root, failure); },
        .PreferredLocales = &SdlSystem::PreferredLocales,
        .OpenUrl = &SdlSystem::OpenUrl,
        .PrefPath = &SdlPaths::PrefPath,
        .BasePath = &SdlPaths::BasePath,
        .DecodeImage = &ImageDecoder::Decode,
    });
}

} // namespace Engine
