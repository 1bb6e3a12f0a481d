// AppInfo.cpp
// Application information from the build's definitions; URL opening and quit.
#include "engine/platform/AppInfo.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/platform/PlatformBackend.h"

namespace Engine
{

// Answers from the build's macros and the device's preferred locales, and passes actions on: a URL
// to the installed opener or else the platform backend, a quit request to the running application.
std::string AppInfo::Version()
{
    return WORDFRAME_VERSION;
}

std::string AppInfo::Identifier()
{
    return WORDFRAME_APP_IDENTIFIER;
}

std::string AppInfo::ProductName()
{
    return WORDFRAME_PRODUCT_NAME;
}

SystemLanguage AppInfo::GetSystemLanguage()
{
    const auto preferred = DeviceLocale::Preferred();
    if (preferred.empty())
        return SystemLanguage::Unknown;
    // Only the first locale counts; later ones are not tried, even if this one maps to no known
    // language.
    return SystemLanguageFromCode(DeviceLocale::LanguageOf(preferred.front()));
}

bool AppInfo::OpenUrl(const std::string& url)
{
    // An empty std::function tests false, which is how clearing the opener brings the backend
    // back.
    return _urlOpener ? _urlOpener(url) : PlatformBackend::Current().OpenUrl(url);
}

void AppInfo::SetUrlOpener(UrlOpener opener)
{
    _urlOpener = std::move(opener);
}

void AppInfo::Quit()
{
    if (Application* application = Application::Current())
        application->RequestQuit();
    else
        Log::Warning("[AppInfo] Quit was asked for with no application running.");
}

} // namespace Engine
