// SdlSystem.h
// What the operating system tells or does for the game through SDL: preferred locales, opening URLs.
#pragma once

#include <string>
#include <vector>

namespace Engine
{

/** The system services SDL reaches on every platform (on Android through the activity). */
class SdlSystem final
{
public:
    /**
     * The user's preferred locales, most preferred first, as "language" or "language-COUNTRY"
     * ("de-DE", "en"). On Linux SDL reads LANG and LANGUAGE only.
     * \returns the locales, or an empty list when the system names none.
     */
    static std::vector<std::string> PreferredLocales();

    /**
     * Hands `url` to the system's handler (a browser); the game keeps running.
     * \returns whether the system accepted it; a refusal is logged with SDL's reason.
     */
    static bool OpenUrl(const std::string& url);
};

} // namespace Engine
