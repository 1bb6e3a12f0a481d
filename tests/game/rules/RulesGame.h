// RulesGame.h
// The game for the rules tests, over the rules tests' levels: a data folder that outlives a run so
// that a restart reopens it, the tests' prices, and the moves a player makes through the rules.
#pragma once

#include "engine/core/LogCapture.h"
#include "game/content/DailyChallengeController.h"
#include "game/level/Level.h"
#include "game/rules/GameController.h"
#include "game/rules/TutorialController.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupController.h"
#include "game/ui/ScreenController.h"
#include "tests/game/support/TestGame.h"
#include "tests/support/TempFolder.h"

#include <string>

namespace RulesTest
{

using VantorelLab::GameController;
using VantorelLab::HintType;
using VantorelLab::KeyboardLetter;
using VantorelLab::Level;
using VantorelLab::PopupNames;
using VantorelLab::ScreenNames;
using VantorelLab::Word;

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

/**
 * One run of the game as the executable builds it, over `device` and the rules tests' levels,
 * with `settings`, on a small window (these tests look at no pixel); ending the run quits the
 * game, which saves.
 */
class RulesGame final : public GameTests::TestGame
{
public:
    explicit RulesGame(const Device& device, VantorelLab::GameSettings settings = TestSettings())
        : TestGame(device.data.Path(), {.Width = 270,
                                        .Height = 480,
                                        .AssetsFolder = WORDFRAME_RULES_TEST_ASSETS,
                                        .Consented = true,
                                        .Scene = {.Game = std::move(settings)}})
    {
    }

    void Pause() { App().Pause(true); }

    Level& Current() const { return *Game->CurrentLevel; }
    Word& WordAt(int32_t index) const { return TestGame::WordAt(static_cast<size_t>(index)); }
    Word& Selected() const { return *Current().GetSelectedWord(); }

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
};

} // namespace RulesTest
