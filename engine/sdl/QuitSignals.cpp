// QuitSignals.cpp
// The handler of SIGTERM and SIGINT: a flag for the frame loop, or the signal's own end the second time.
#include "engine/sdl/QuitSignals.h"

#include <SDL.h>

#include <csignal>
#include <initializer_list>

namespace Engine::QuitSignals
{

namespace
{

volatile std::sig_atomic_t received = 0;

// Only what is safe in a signal handler: a flag, and the default action again for the second signal.
extern "C" void OnQuitSignal(int number)
{
    if (received == 0)
    {
        received = 1;
        return;
    }
    struct sigaction ending = {};
    ending.sa_handler = SIG_DFL;
    sigaction(number, &ending, nullptr);
    raise(number); // delivered as this handler returns
}

} // namespace

void Install()
{
#ifndef __ANDROID__
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction handling = {};
    handling.sa_handler = OnQuitSignal;
    sigemptyset(&handling.sa_mask);
    for (const int number : {SIGTERM, SIGINT})
        sigaction(number, &handling, nullptr);
#endif
}

bool Received()
{
    return received != 0;
}

} // namespace Engine::QuitSignals
