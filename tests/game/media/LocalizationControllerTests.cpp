// LocalizationControllerTests.cpp
// The current language: the package's own choice, a forced language, and the default language.
#include "game/media/LocalizationController.h"

#include "engine/core/Application.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

namespace
{

using VantorelLab::LocalizationController;

// Members are built before the constructor body runs, so the application exists before the
// resource root is set. The destructor body resets the root while the application is still alive.
class LocalizationControllerTest : public testing::Test
{
protected:
    LocalizationControllerTest() { Engine::Resources::SetRoot(WORDFRAME_GAME_ASSETS); }
    ~LocalizationControllerTest() override { Engine::Resources::SetRoot(""); }

    // Puts the controller on a new scene object and returns a reference, to be used only while
    // _application lives.
    LocalizationController& Create(const std::string& forceLanguageCode)
    {
        return _application.GetScene()
            .CreateObject("Localization")
            .AddComponent<LocalizationController>(forceLanguageCode);
    }

    Engine::Application _application;
};

// The language changes once before and once after the controller is created. A code copied at
// creation would still be de at the end.
TEST_F(LocalizationControllerTest, WithoutAForcedLanguageThePackagesChoiceStays)
{
    Engine::Localization::Current()->SetCurrentLanguage("de");
    const LocalizationController& controller = Create("");
    EXPECT_EQ(LocalizationController::Instance(), &controller);
    EXPECT_EQ(controller.CurrentLanguageCode(), "de");
    Engine::Localization::Current()->SetCurrentLanguage("es");
    EXPECT_EQ(controller.CurrentLanguageCode(), "es"); // read at every call
}

TEST_F(LocalizationControllerTest, AForcedLanguageTakesEffectAtCreation)
{
    Engine::Localization::Current()->SetCurrentLanguage("de");
    const LocalizationController& controller = Create("es");
    // The package itself must have switched, and not only the controller's answer, so both report
    // the same language.
    EXPECT_EQ(Engine::Localization::Current()->CurrentLanguageCode(), "es");
    EXPECT_EQ(controller.CurrentLanguageCode(), "es");
    EXPECT_EQ(LocalizationController::ActiveLanguageCode(), "es");
    EXPECT_EQ(LocalizationController::DefaultLanguageCode, "en");
}

// No controller is created here, so the static query has to fall back on the package's own
// setting.
TEST_F(LocalizationControllerTest, WithoutAControllerThePackagesLanguageIsUsed)
{
    // A Spanish device whose scene creates the controller after the game controller.
    Engine::Localization::Current()->SetCurrentLanguage("es");
    EXPECT_EQ(LocalizationController::ActiveLanguageCode(), "es");
}

} // namespace
