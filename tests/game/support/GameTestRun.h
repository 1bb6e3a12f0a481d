// GameTestRun.h
// One run of the game for the level and storage tests: an application over a data folder that
// outlives it, with the language and game controllers in its scene.
#pragma once

#include "engine/core/Application.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "game/media/LocalizationController.h"
#include "game/rules/GameController.h"
#include "game/scene/EngineStartup.h"

#include <memory>
#include <string>

namespace GameTests
{

/**
 * Opens the preference store file in `dataFolder` and the packed resources in `assetsRoot`, and
 * starts in `language`. Ending the run quits the application, which saves the store, so a second
 * run over the same folder reopens what the first one wrote.
 */
class GameTestRun final
{
public:
    GameTestRun(const std::string& dataFolder, const std::string& assetsRoot,
                const std::string& language = "en")
        : _startup(Folders(dataFolder, assetsRoot))
    {
        _application = std::make_unique<Engine::Application>();
        Engine::Scene& scene = _application->GetScene();
        // The language controller comes first, so that the saved game is read in its language.
        Localization =
            &scene.CreateObject("Localization").AddComponent<VantorelLab::LocalizationController>(language);
        Controller = &scene.CreateObject("Game").AddComponent<VantorelLab::GameController>();
    }
    ~GameTestRun()
    {
        _application->Quit();
        _application.reset();
    }
    GameTestRun(const GameTestRun&) = delete;
    GameTestRun& operator=(const GameTestRun&) = delete;

    /** Switches the localization package's language, as the player's device would. */
    static void SetLanguage(const std::string& code)
    {
        Engine::Localization::Current()->SetCurrentLanguage(code);
    }
    static Engine::IPreferenceStore& Store() { return Engine::Preferences::Current(); }

    VantorelLab::LocalizationController* Localization = nullptr;
    VantorelLab::GameController* Controller = nullptr;

private:
    static Engine::EngineSettings Folders(const std::string& dataFolder, const std::string& assetsRoot)
    {
        Engine::EngineSettings settings;
        settings.DataDir = dataFolder;
        settings.AssetsDir = assetsRoot;
        return settings;
    }

    // Declared first, so that the application ends while the engine still points at the folders.
    VantorelLab::EngineStartup _startup;
    std::unique_ptr<Engine::Application> _application;
};

} // namespace GameTests
