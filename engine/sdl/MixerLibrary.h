// MixerLibrary.h
// The functions of SDL2_mixer that the audio player calls, from the library opened with the player.
#pragma once

#include "engine/platform/SharedLibrary.h"

#include <SDL_mixer.h>

#include <string>

namespace Engine
{

/**
 * SDL2_mixer, opened with the first audio player rather than by the loader: with the codec libraries
 * it pulls in, loading it took a tenth of the game's start-up, and the sound device opens after the
 * first frame (see Audio).
 */
struct MixerLibrary : LibraryFunctions<MixerLibrary>
{
    static constexpr const char* LibraryName = "libSDL2_mixer-2.0.so.0";

    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_PauseMusic) PauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;
    decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;

    static void Find(SharedLibrary& library, MixerLibrary& functions);
    /** Nothing: the device opens with the player. */
    static std::string SetUp(const MixerLibrary&) { return {}; }
};

} // namespace Engine
