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
    const Engine::Localization* localization = Engine::Localization::Current();
    return localization ? localization->CurrentLanguageCode() : std::string(DefaultLanguageCode);
}

std::string LocalizationController::ActiveLanguageCode()
{
    const LocalizationController* controller = Instance();
    return controller ? controller->CurrentLanguageCode() : std::string(DefaultLanguageCode);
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
