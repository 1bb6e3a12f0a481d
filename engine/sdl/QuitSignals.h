// QuitSignals.h
// SIGTERM and SIGINT on the desktop: the first asks the game to quit as the player would, the next ends
// the process at once.
#pragma once

namespace Engine::QuitSignals
{

/**
 * Installs the handlers of SIGTERM and SIGINT, in place of SDL's (desktop only; again is harmless). The
 * handler only notes the first signal, which the frame loop reads at the next frame boundary; a second
 * one, when the game has not ended by then (a frame that never ends), ends the process with it.
 */
void Install();

/** Whether SIGTERM or SIGINT has arrived since `Install`. */
bool Received();

} // namespace Engine::QuitSignals
