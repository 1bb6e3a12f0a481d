// DeviceLocale.cpp
// The preferred locales: the override when set, else the back-end's.
#include "engine/platform/DeviceLocale.h"

#include "engine/platform/EngineSettings.h"
#include "engine/platform/PlatformBackend.h"

#include <cctype>

namespace Engine
{

// Answers with the first source that has something to say: the override, then the language
// setting, then the back end.
std::vector<std::string> DeviceLocale::Preferred()
{
    // An override set to an empty list still counts, which lets a test act as a device that names
    // no locale.
    if (_preferred)
        return *_preferred;
    if (const auto& language = EngineSettings::Current().Language)
        return {*language};
    return PlatformBackend::Current().PreferredLocales();
}

void DeviceLocale::SetPreferred(std::vector<std::string> locales)
{
    _preferred = std::move(locales);
}

void DeviceLocale::ResetPreferred()
{
    _preferred.reset();
}

std::string DeviceLocale::LanguageOf(std::string_view locale)
{
    // Without a separator the search gives npos and substr takes the whole text, so "en" stays
    // "en".
    std::string language(locale.substr(0, locale.find_first_of("-_")));
    for (char& c : language)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return language;
}

} // namespace Engine
