// SdlBackends.h
// Installs the SDL implementations of the platform's back-end pieces.
#pragma once

namespace Engine
{

/** Connects engine/platform to SDL: audio device, locales, URLs, folders and image decoding. */
class SdlBackends final
{
public:
    /** Makes SDL the platform's back-end; the shell, the tests and the tools call it once at start-up. */
    static void Install();
};

} // namespace Engine
