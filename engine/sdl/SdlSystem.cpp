// SdlSystem.cpp
// Preferred locales and URL opening through SDL.
#include "engine/sdl/SdlSystem.h"

#include "engine/core/Log.h"
#include "engine/sdl/SdlHandles.h"

#include <SDL.h>
#include <fmt/format.h>

namespace Engine
{

// Wraps two SDL calls in standard C++ types: locales are copied out of SDL's array into strings,
// and an attempt to open a URL becomes a bool.
std::vector<std::string> SdlSystem::PreferredLocales()
{
    std::vector<std::string> locales;
    const SdlMemory<SDL_Locale> list(SDL_GetPreferredLocales());
    if (list == nullptr)
        return locales;
    // The array ends with an entry whose language is null. Language "de" with country "DE" gives
    // "de-DE"; without a country, "de" stands alone.
    for (const SDL_Locale* at = list.get(); at->language != nullptr; ++at)
    {
        std::string locale = at->language;
        if (at->country != nullptr)
            locale += std::string("-") + at->country;
        locales.push_back(std::move(locale));
    }
    return locales;
}

bool SdlSystem::OpenUrl(const std::string& url)
{
    if (SDL_OpenURL(url.c_str()) == 0)
        return true;
    Log::Error(fmt::format("[AppInfo] Could not open '{0}': {1}", url, SDL_GetError()));
    return false;
}

} // namespace Engine
