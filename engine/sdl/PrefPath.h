// PrefPath.h
// The platform's per-user writable folder of the game (SDL's pref path).
#pragma once

#include <string>

namespace Engine
{

/** The platform's private, writable folder of this game (on Android the app's internal storage). */
class PrefPath final
{
public:
    /** \returns the folder, or the working folder (with an error line) when the platform has none. */
    static std::string Get();
};

} // namespace Engine
