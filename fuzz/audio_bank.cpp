// audio_bank.cpp
// Fuzz target: the audio bank asset, loaded by the audio service and played from.
#include "engine/core/Application.h"
#include "engine/platform/Audio.h"
#include "fuzz/support/Fields.h"
#include "fuzz/support/FuzzAssets.h"
#include "fuzz/support/GameRun.h"

// Writes the input out as the audio bank file, runs an application on it and takes the audio
// player through a sound, a playlist, one frame, a pause and a resume. No result is checked, so a
// finding shows itself as a crash, a hang or a sanitizer report.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Static, so it is built on the first input and reused by later ones.
    static const Fuzz::FuzzAssets assets({"Audio/bank.json"});
    assets.Write("Audio/bank.json", Fuzz::Text(data, size));
    Fuzz::RunApplication([](Engine::IPreferenceStore&) {},
                         [](Engine::Application& application) {
                             Engine::IAudioPlayer& player = application.GetService<Engine::Audio>().Player();
                             player.PlaySound("CommonTap");
                             player.PlayPlaylist("Default");
                             application.RunFrames(1);
                             player.PauseMusic(0.5f);
                             player.ResumeMusic(0.5f);
                         });
    return 0;
}
