// Audio.cpp
// Choosing the audio player and moving its music on every frame.
#include "engine/platform/Audio.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AudioBank.h"
#include "engine/platform/EngineSettings.h"
#include "engine/platform/NullAudioPlayer.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/platform/Resources.h"

#include <fmt/format.h>

namespace Engine
{

namespace
{

AudioBank LoadBank()
{
    const auto json = Resources::LoadJson(AudioBank::ResourcePath);
    if (!json)
    {
        Log::Error(
            fmt::format("[Audio] No audio bank at '{0}'; nothing will play.", AudioBank::ResourcePath));
        return {};
    }
    return AudioBank::FromJson(*json);
}

std::unique_ptr<IAudioPlayer> OpenPlayer(AudioBank bank)
{
    if (EngineSettings::Current().Headless)
        return std::make_unique<NullAudioPlayer>(std::move(bank));
    std::string failure;
    if (auto player = PlatformBackend::Current().OpenAudioPlayer(bank, Resources::Root(), failure))
        return player;
    Log::Warning(fmt::format("[Audio] No audio device ({0}); the game runs without sound.", failure));
    return std::make_unique<NullAudioPlayer>(std::move(bank));
}

} // namespace

Audio::Audio(Application& application) : _player(OpenPlayer(LoadBank()))
{
    application.AddFrameStep(FrameStage::PlatformEvents,
                             [this] { _player->Update(Time::unscaledDeltaTime()); });
}

} // namespace Engine
