// DeviceLocale.h
// The device's preferred languages, which the desktop command line and tests may replace.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/**
 * The device's preferred locales, the one source of the start language, the culture and the
 * system language. Locales are written "language" or "language-COUNTRY" ("de-DE", "en").
 */
class DeviceLocale final
{
public:
    /**
     * \returns the preferred locales, most preferred first: those set, else the language of the
     *          engine settings (`--lang`), else the system's.
     */
    static std::vector<std::string> Preferred();
    /** Replaces every other answer (tests). */
    static void SetPreferred(std::vector<std::string> locales);
    /** Goes back to asking the system. */
    static void ResetPreferred();

    /** \returns the language part of `locale`, lower-case ("de-DE", "de_DE" → "de"). */
    static std::string LanguageOf(std::string_view locale);

private:
    static inline std::optional<std::vector<std::string>> _preferred;
};

} // namespace Engine
