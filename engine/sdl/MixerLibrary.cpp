// MixerLibrary.cpp
// Finding SDL2_mixer's functions.
#include "engine/sdl/MixerLibrary.h"

namespace Engine
{

// Looks up each SDL2_mixer function by its exported name in the opened library and stores its
// address in the matching field of f. The field's type comes from SDL's header, but the name is
// plain text the build cannot check, so change the two together.
void MixerLibrary::Find(SharedLibrary& library, MixerLibrary& f)
{
    library.Find(f.OpenAudio, "Mix_OpenAudio");
    library.Find(f.CloseAudio, "Mix_CloseAudio");
    library.Find(f.AllocateChannels, "Mix_AllocateChannels");
    library.Find(f.LoadWAV_RW, "Mix_LoadWAV_RW");
    library.Find(f.FreeChunk, "Mix_FreeChunk");
    library.Find(f.PlayChannel, "Mix_PlayChannel");
    library.Find(f.HaltChannel, "Mix_HaltChannel");
    library.Find(f.LoadMUS, "Mix_LoadMUS");
    library.Find(f.FreeMusic, "Mix_FreeMusic");
    library.Find(f.PlayMusic, "Mix_PlayMusic");
    library.Find(f.HaltMusic, "Mix_HaltMusic");
    library.Find(f.PauseMusic, "Mix_PauseMusic");
    library.Find(f.ResumeMusic, "Mix_ResumeMusic");
    library.Find(f.PlayingMusic, "Mix_PlayingMusic");
    library.Find(f.VolumeMusic, "Mix_VolumeMusic");
}

} // namespace Engine
