// PlatformBackend.h
// The pieces of the platform that a back-end supplies: audio device, locales, URLs, folders, image decoding.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine
{

struct AudioBank;
class IAudioPlayer;
class Texture;

/**
 * The functions through which engine/platform reaches the operating system. engine/sdl installs
 * its own (`SdlBackends::Install`); until then each one answers as a platform without the service
 * would: no audio device, no locales, no URL handler, the working folder, no decoder.
 */
struct PlatformBackend
{
    /** Opens the audio device for `bank` with sound files under `root`; none (and `failure`) when it cannot.
     */
    std::function<std::unique_ptr<IAudioPlayer>(const AudioBank& bank, const std::string& root,
                                                std::string& failure)>
        OpenAudioPlayer;
    /** The user's preferred locales, most preferred first. */
    std::function<std::vector<std::string>()> PreferredLocales;
    /** Hands a URL to the system; whether it accepted it. */
    std::function<bool(const std::string& url)> OpenUrl;
    /** The platform's private, writable folder of this game. */
    std::function<std::string()> PrefPath;
    /** The folder of the running executable. */
    std::function<std::string()> BasePath;
    /** Decodes JPEG or PNG bytes; none when they are neither. */
    std::function<std::shared_ptr<Texture>(std::span<const uint8_t> bytes)> DecodeImage;

    /** The back-end in use; its members are always callable. */
    static const PlatformBackend& Current();
    /** Makes `backend` current; every member must be set. */
    static void Install(PlatformBackend backend);
};

} // namespace Engine
