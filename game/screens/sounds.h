// sounds.h
// The sounds the menus and popups play, through the sound controller when there is one.
#pragma once

#include "game/media/MediaController.h"
#include "game/media/Sfx.h"

namespace VantorelLab
{

inline void PlaySound(Sfx sfx)
{
    if (MediaController* media = MediaController::Instance())
        media->PlaySound(sfx);
}

/** The tap that every button of the menus and popups answers with. */
inline void PlayTap()
{
    PlaySound(Sfx::CommonTap);
}

} // namespace VantorelLab
