// PlatformBackend.cpp
// The back-end in use, with the answers of a platform that has none of the services.
#include "engine/platform/PlatformBackend.h"

#include "engine/platform/IAudioPlayer.h"
#include "engine/platform/Texture.h"

namespace Engine
{

namespace
{

// Holds one process-wide table of platform functions, filled at first with fallbacks that report
// failure or return empty values. Current returns a reference to that one table, so a reference
// taken before Install sees the new functions afterwards.
PlatformBackend WithoutServices()
{
    return {
        .OpenAudioPlayer = [](const AudioBank&, const std::string&,
                              std::string& failure) -> std::unique_ptr<IAudioPlayer> {
            // The null return signals the failure; this text only says why.
            failure = "no audio back-end is installed";
            return nullptr;
        },
        .PreferredLocales = [] { return std::vector<std::string>{}; },
        .OpenUrl = [](const std::string&) { return false; },
        .PrefPath = [] { return std::string("."); },
        .BasePath = [] { return std::string("."); },
        .DecodeImage = [](std::span<const uint8_t>) { return std::shared_ptr<Texture>(); },
    };
}

PlatformBackend& Installed()
{
    static PlatformBackend backend = WithoutServices();
    return backend;
}

} // namespace

const PlatformBackend& PlatformBackend::Current()
{
    return Installed();
}

void PlatformBackend::Install(PlatformBackend backend)
{
    // The whole table is replaced, so a member left empty does not fall back to the defaults
    // above, and calling an empty std::function throws.
    Installed() = std::move(backend);
}

} // namespace Engine
