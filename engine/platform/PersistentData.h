// PersistentData.h
// The persistent data folder: private, writable, and kept across restarts and updates.
#pragma once

#include <string>

namespace Engine
{

/**
 * Where the game keeps what must survive restarts (the preference store, downloaded levels).
 * The folder is, first found: the engine setting given to `SetPath` (the desktop option
 * `--data-dir`), the environment variable `WORDFRAME_DATA_DIR`, the platform's own per-user
 * folder. It is created on first use.
 */
class PersistentData final
{
public:
    /** The folder, without a trailing separator. */
    static std::string Path();
    /** Overrides the folder for this process; an empty path restores the default. */
    static void SetPath(std::string path);
};

} // namespace Engine
