// LocalizationController.cpp
// Reading and forcing the localization package's current language.
#include "game/media/LocalizationController.h"

#include "engine/platform/Localization.h"

namespace VantorelLab
{

LocalizationController::LocalizationController(std::string forceLanguageCode)
    : ForceLanguageCode(std::move(forceLanguageCode))
{
}

std::string LocalizationController::CurrentLanguageCode() const
{
    return ActiveLanguageCode();
}

// The package settles the language; the controller only forces one. So before the controller is
// created, or in a scene without one, the package's choice still keys words and saves.
std::string LocalizationController::ActiveLanguageCode()
{
    const Engine::Localization* localization = Engine::Localization::Current();
    return localization ? localization->CurrentLanguageCode() : std::string(DefaultLanguageCode);
}

void LocalizationController::Awake()
{
    SingletonComponent::Awake();
    if (ForceLanguageCode.empty())
        return;
    if (Engine::Localization* localization = Engine::Localization::Current())
        localization->SetCurrentLanguage(ForceLanguageCode);
}

} // namespace VantorelLab
