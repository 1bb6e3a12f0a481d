// SdlPaths.h
// The platform's folders of the game: its per-user writable folder and the executable's folder.
#pragma once

#include <string>

namespace Engine
{

/** The folders SDL knows for this game. */
class SdlPaths final
{
public:
    /**
     * The platform's private, writable folder of this game (on Android the app's internal storage).
     * \returns the folder, or the working folder (with an error line) when the platform has none.
     */
    static std::string PrefPath();
    /** \returns the folder of the running executable, or the working folder when it is not known. */
    static std::string BasePath();
};

} // namespace Engine
