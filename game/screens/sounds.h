// sounds.h
// The tap that the menus and popups play, through the sound controller when there is one.
#pragma once

#include "game/media/MediaController.h"
#include "game/media/Sfx.h"

namespace VantorelLab
{

/** The tap that every button of the menus and popups answers with. */
inline void PlayTap()
{
    PlaySound(Sfx::CommonTap);
}

} // namespace VantorelLab
