// AppInfo.h
// What the application knows about itself and the device, and the actions it asks of the system.
#pragma once

#include "engine/platform/SystemLanguage.h"

#include <functional>
#include <string>

namespace Engine
{

/**
 * Application information (from the build) and actions (open a web address, quit).
 * \sa Application, DeviceLocale
 */
class AppInfo final
{
public:
    using UrlOpener = std::function<bool(const std::string& url)>;

    /** The application's version string ("0.1.0"). */
    static std::string Version();
    /** The application's identifier ("com.vantorellab.wordframe"). */
    static std::string Identifier();
    /** The product name shown to players ("Wordframe"). */
    static std::string ProductName();

    /** The language of the device's first preferred locale; `Unknown` when there is none we name. */
    static SystemLanguage GetSystemLanguage();

    /**
     * Opens `url` with the system's handler; the game keeps running.
     * \returns whether the system accepted it (a refusal is logged).
     */
    static bool OpenUrl(const std::string& url);
    /** Replaces the system's handler (tests, which must not start a browser); none restores it. */
    static void SetUrlOpener(UrlOpener opener);

    /** Asks the running application to quit after the current frame. */
    static void Quit();

private:
    static inline UrlOpener _urlOpener;
};

} // namespace Engine
