// Pictures.h
// The game's drawn pictures: the coin, the backdrop's fade, the celebration, the switch and the
// main menu's placeholders, painted from the theme's colours.
#pragma once

#include "tools/tiles/Tiles.h"

#include <vector>

namespace Tiles
{

/** The coin, 128 pixels across: a gold disc with its rim, a ring, a star and a shine. */
Picture Coin(const VantorelLab::Theme& theme);
/** A white column whose alpha fades from 1 at the top to 0 at the bottom. */
Picture Fade();
/** White rays from the centre, fading outwards: the level completed glow, tinted by the scene. */
Picture Rays();
/** Confetti in the palette's colours, falling down the sides of a 1080 x 585 band. */
Picture Confetti(const VantorelLab::Theme& theme);
/** The settings' switch of the sound or the music, on or off, its knob showing which and how. */
Picture Switch(const VantorelLab::Theme& theme, bool sound, bool on);
/** The main menu's placeholders while levels are coming, downloading, or failed to download. */
Picture LevelsAreComing(const VantorelLab::Theme& theme);
Picture LevelsAreDownloading(const VantorelLab::Theme& theme);
Picture LevelsFailedToDownload(const VantorelLab::Theme& theme);

/** Every picture above. */
std::vector<Picture> GamePictures(const VantorelLab::Theme& theme);

} // namespace Tiles
