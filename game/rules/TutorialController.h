// TutorialController.h
// The tutorial of the first level, and the hints showcase opened once per run.
#pragma once

#include "game/rules/TutorialStage.h"
#include "game/ui/SingletonComponent.h"

namespace VantorelLab
{

class Level;

/**
 * Guides the player through level 1 in four steps, moving on when the game controller reports a
 * placed letter, a board tap or the start of the level, when the hints showcase closes, after a
 * timeout or on a background tap. Nothing of it is saved: a restart in the middle of level 1
 * begins again, unless the first word already holds a placed key.
 */
class TutorialController final : public SingletonComponent<TutorialController>
{
public:
    /** Switches the tutorial off in development builds; in other builds it has no effect. */
    bool ForceDisable = false;
    TutorialStage Stage = TutorialStage::None;

    bool IsEnabled() const;
    /** Whether the saved current level number is above 1. */
    bool HasCompletedTutorial() const;

    /** Moves on from the current stage in the level being played, when that is the tutorial level. */
    void AdvanceStage();
    /** Moves on from the current stage in `level` (the level being played when none). */
    void AdvanceStage(Level* level);

    /** Called after a level is shown on the game screen. */
    void OnPlayLevel(Level& level);
    void OnLetterPlaced();
    void OnBoardLetterClicked();
    /** Bound in the scene to a tap on the background. */
    void OnBackgroundClicked();

protected:
    void Awake() override;

private:
    void ProcessStage(Level& level);
    void StartTapOnKeyboard(Level& level);
    /** Moves to `stage` and has the game screen redraw its letters and the tutorial layer. */
    void EnterStage(TutorialStage stage);
    static void ShowHintsShowcase();

    bool _isTutorialEnabled = false;
    // Not saved: the showcase opens again in the next run of the application.
    bool _advancedHintsTutorialShown = false;
    Level* _currentLevel = nullptr; // the catalogue owns it for the run
};

} // namespace VantorelLab
