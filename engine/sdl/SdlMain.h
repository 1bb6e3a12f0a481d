// SdlMain.h
// The program's entry through SDL: on Android, SDL's activity calls the `main` of the file that includes
// this.
#pragma once

// On Android (and the other platforms whose SDL owns the real entry) this renames `main` to
// `SDL_main`; on desktop Linux it changes nothing. Include it only in the file that defines `main`.
#include <SDL_main.h>
