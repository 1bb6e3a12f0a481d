// RulesScene.h
// A headless game for the rules tests: the controllers the rules call, small stand-in screens and
// popups, the test levels, and a data folder that outlives the run so a restart reopens it.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/platform/Audio.h"
#include "engine/platform/EngineSettings.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Image.h"
#include "game/content/DailyChallengeController.h"
#include "game/level/Level.h"
#include "game/media/LocalizationController.h"
#include "game/media/MediaController.h"
#include "game/rules/GameController.h"
#include "game/rules/TutorialController.h"
#include "game/services/vantorel/VantorelManager.h"
#include "game/ui/PopupController.h"
#include "game/ui/ScreenController.h"
#include "game/views/UIController.h"
#include "tests/game/support/HeadlessEngine.h"
#include "tests/game/support/PlayedSounds.h"
#include "tests/game/ui/StandInViews.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UITestScene.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace RulesTest
{

using VantorelLab::GameController;
using VantorelLab::HintType;
using VantorelLab::KeyboardLetter;
using VantorelLab::Level;
using VantorelLab::PopupNames;
using VantorelLab::ScreenNames;
using VantorelLab::Word;

using GameTests::TestPopup;
using GameTests::TestScreen;

/** Prices and rewards of the tests; no letters are revealed in advance, so boards start empty. */
inline VantorelLab::GameSettings TestSettings()
{
    VantorelLab::GameSettings settings;
    settings.StartingCoins = 100;
    settings.HintPrices = {
        {HintType::RemoveLetter, 20}, {HintType::RevealRandomLetter, 30}, {HintType::RevealWord, 50}};
    settings.OnboardingRevealedLettersPerWordMin = 0;
    settings.OnboardingRevealedLettersPerWordMax = 0;
    settings.RevealedLettersPerWordMin = 0;
    settings.RevealedLettersPerWordMax = 0;
    return settings;
}

/** The folders one test keeps across the runs of the game it starts. */
struct Device
{
    EngineTests::TempFolder data;
};

/** Points the engine at the device's folders and the test assets before the application starts. */
struct Environment
{
    explicit Environment(const Device& device) : engine(device.data.Path(), WORDFRAME_RULES_TEST_ASSETS)
    {
        Engine::Random::Seed(7);
    }
    GameTests::HeadlessEngine engine;
};

/**
 * One run of the game over `device`. The scene's controllers are created in the game's order,
 * the game controller with its settings set before it wakes, then the tutorial, which reads them; there is
 * no remote content controller, so nothing is downloaded. Ending the run quits the game, which saves.
 */
class RulesScene final : Environment, UITest::Scene
{
public:
    explicit RulesScene(const Device& device, VantorelLab::GameSettings settings = TestSettings())
        : Environment(device)
    {
        Engine::Scene& scene = app.GetScene();
        scene.CreateObject("Localization").AddComponent<VantorelLab::LocalizationController>("en");
        scene.CreateObject("Media").AddComponent<VantorelLab::MediaController>();
        scene.CreateObject("DailyChallenge").AddComponent<VantorelLab::DailyChallengeController>();
        scene.CreateObject("UI").AddComponent<VantorelLab::UIController>();
        Screens = &scene.CreateObject("Screens").AddComponent<VantorelLab::ScreenController>();
        Screens->HomeScreenId = ScreenNames::MainMenu;
        for (const ScreenNames id : {ScreenNames::MainMenu, ScreenNames::Game, ScreenNames::LevelCompleted,
                                     ScreenNames::LevelLoading})
            Screens->Screens.push_back(&AddScreen(id));
        std::vector<VantorelLab::Popup*> popups;
        for (const PopupNames id :
             {PopupNames::WatchAd, PopupNames::CollectVideoReward, PopupNames::HintsShowcase})
            popups.push_back(&AddPopup(id));
        Popups = &scene.CreateObject("Popups").AddComponent<VantorelLab::PopupController>(popups);

        Engine::GameObject& game = scene.CreateObject("Game");
        game.SetActive(false);
        Game = &game.AddComponent<GameController>();
        Game->GameSettings = std::move(settings);
        game.SetActive(true);
        // The tutorial reads its switch from the game controller's settings when it is created.
        scene.CreateObject("Tutorial").AddComponent<VantorelLab::TutorialController>();
    }
    ~RulesScene()
    {
        app.Quit();
        // The bridge is static: the next run of the game in this process sets it up afresh.
        VantorelManager::Shutdown();
    }
    RulesScene(const RulesScene&) = delete;
    RulesScene& operator=(const RulesScene&) = delete;

    void Frame(int count = 1) { app.RunFrames(count); }
    void Seconds(double seconds) { app.AdvanceSeconds(seconds); }
    void Pause() { app.Pause(true); }
    Engine::FakeClock& Clock() { return *app.GetFakeClock(); }

    std::optional<ScreenNames> CurrentScreen() const { return Screens->CurrentScreenId(); }
    std::optional<PopupNames> CurrentPopup() const
    {
        if (!Popups->IsShowingPopups() || !Popups->CurrentPopup())
            return std::nullopt;
        return Popups->CurrentPopup()->Id();
    }

    /** The sounds played since the last call, by item ID. */
    std::vector<std::string> TakeSounds() { return GameTests::TakeSounds(app); }

    Level& Current() const { return *Game->CurrentLevel; }
    Word& WordAt(int32_t index) const
    {
        return Current().CurrentProgress()->Words.at(static_cast<size_t>(index));
    }
    Word& Selected() const { return *Current().GetSelectedWord(); }

    /** The first key of `word` that is free (not placed, not fixed) and shows `letter`. */
    static KeyboardLetter& FreeKey(Word& word, char16_t letter)
    {
        const auto found = std::find_if(
            word.KeyboardLetters.begin(), word.KeyboardLetters.end(), [letter](const KeyboardLetter& key) {
                return key.Value[0] == letter && key.PutIndex < 0 && !key.HintUsed;
            });
        if (found == word.KeyboardLetters.end())
            throw std::logic_error("no free key for the letter");
        return *found;
    }
    /** Taps the keys of `letters` on the selected word's keyboard, in order. */
    void Type(const std::u16string& letters)
    {
        for (const char16_t letter : letters)
            Game->OnKeyboardLetterClick(FreeKey(Selected(), letter));
    }
    /** Selects `word` with a tap on one of its squares, then types its letters that are still open. */
    void Solve(Word& word)
    {
        if (!word.IsSelected)
            Game->OnBoardLetterClicked(word, nullptr);
        while (!word.IsSolved() && word.GetCurrentLetterIndex() >= 0)
            Game->OnKeyboardLetterClick(
                FreeKey(word, word.Value[static_cast<size_t>(word.GetCurrentLetterIndex())]));
    }
    /** Solves every word of the current level, which completes it. */
    void SolveLevel()
    {
        Level& level = Current();
        for (Word& word : level.CurrentProgress()->Words)
            if (!word.IsSolved())
                Solve(word);
    }

    /** Starts the game and solves the common levels before `number`, then plays level `number`. */
    void ReachLevel(int32_t number)
    {
        Frame();
        while (Game->GameSave.CurrentLevelNumber < number)
        {
            PlayCurrentLevel();
            SolveLevel();
            Seconds(1.1);
        }
        PlayCurrentLevel();
        TakeSounds();
    }

    /** Plays the current common level and closes the hints showcase that level 2 opens. */
    void PlayCurrentLevel()
    {
        Game->PlayCurrentCommonLevel();
        if (Popups->IsShowingPopups())
            Popups->HideCurrentPopup(false);
    }

    Engine::LogCapture Log;
    GameController* Game = nullptr;
    VantorelLab::ScreenController* Screens = nullptr;
    VantorelLab::PopupController* Popups = nullptr;

private:
    TestScreen& AddScreen(ScreenNames id)
    {
        auto& rect = Rect(VantorelLab::ToString(id), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto& screen = rect.GetGameObject().AddComponent<TestScreen>(id);
        screen.SetReferences(nullptr, &rect, canvas);
        return screen;
    }
    TestPopup& AddPopup(PopupNames id)
    {
        auto& rect = Rect(VantorelLab::ToString(id), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto& popup = rect.GetGameObject().AddComponent<TestPopup>(id);
        popup.Background = &Image(VantorelLab::ToString(id) + "Background", {0, 0}, {10, 10});
        popup.UIContainer =
            &Rect("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600}, &rect);
        return popup;
    }
};

} // namespace RulesTest
