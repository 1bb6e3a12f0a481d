// TutorialController.cpp
// The tutorial's stages in level 1, and the hints showcase of `ShowcaseAllHintsAtLevel`.
#include "game/rules/TutorialController.h"

#include "game/level/Level.h"
#include "game/level/OrdinalIgnoreCase.h"
#include "game/rules/GameController.h"
#include "game/services/Analytics.h"
#include "game/ui/PopupController.h"
#include "game/ui/RoutineUtils.h"
#include "game/views/UIController.h"

#include <algorithm>
#include <string_view>

namespace VantorelLab
{

namespace
{

// The finger waits for the keyboard to appear before it points at the first key.
constexpr float PointingDelaySeconds = 1.0f;
// The final tip completes on its own unless the player taps the background first.
constexpr float FinalTipSeconds = 4.0f;

const GameSettings& CurrentGameSettings()
{
    static const GameSettings defaults;
    const GameController* gameController = GameController::Instance();
    return gameController ? gameController->GameSettings : defaults;
}

/** The first key of the word, in key order, that spells its first character; none when there is none. */
KeyboardLetter* FindTutorialKey(Word& word)
{
    if (word.Value.empty())
        return nullptr;
    const std::u16string_view firstCharacter = std::u16string_view(word.Value).substr(0, 1);
    for (KeyboardLetter& key : word.KeyboardLetters)
        if (OrdinalIgnoreCase::Equals(key.Value, firstCharacter))
            return &key;
    return nullptr;
}

/** The level's letters begin each word with its own characters in order, so these are its correct keys. */
void HighlightCorrectKeys(LevelProgress& progress)
{
    for (Word& word : progress.Words)
    {
        const size_t count =
            std::min(static_cast<size_t>(std::max(word.GetWordLengthWithoutSpecialChars(), 0)),
                     word.KeyboardLetters.size());
        for (size_t i = 0; i < count; ++i)
            word.KeyboardLetters[i].HighlightedByTutorial = true;
    }
}

bool HoldsPlacedKey(const Word& word)
{
    return std::any_of(word.KeyboardLetters.begin(), word.KeyboardLetters.end(),
                       [](const KeyboardLetter& key) { return key.PutIndex >= 0; });
}

template <typename Action> void WithUI(Action action)
{
    if (UIController* ui = UIController::Instance())
        action(*ui);
}

} // namespace

void TutorialController::Awake()
{
    SingletonComponent::Awake();
    _isTutorialEnabled = CurrentGameSettings().IsTutorialEnabled;
}

bool TutorialController::IsEnabled() const
{
#if defined(WORDFRAME_DEVELOPMENT_BUILD)
    if (ForceDisable)
        return false;
#endif
    return _isTutorialEnabled;
}

bool TutorialController::HasCompletedTutorial() const
{
    const GameController* gameController = GameController::Instance();
    return gameController && gameController->GameSave.CurrentLevelNumber > 1;
}

void TutorialController::AdvanceStage()
{
    AdvanceStage(nullptr);
}

void TutorialController::AdvanceStage(Level* level)
{
    if (!IsEnabled())
        return;
    if (!level)
    {
        const GameController* gameController = GameController::Instance();
        level = gameController ? gameController->CurrentLevel : nullptr;
    }
    if (!level || !level->IsTutorial())
        return;
    _currentLevel = level;
    ProcessStage(*_currentLevel);
}

void TutorialController::OnPlayLevel(Level& level)
{
    AdvanceStage(&level);
    // The showcase of the advanced hints belongs to its level, whether or not the tutorial runs.
    if (level.IsDailyChallenge() || level.Number() != CurrentGameSettings().ShowcaseAllHintsAtLevel ||
        _advancedHintsTutorialShown)
        return;
    _advancedHintsTutorialShown = true;
    ShowHintsShowcase();
}

void TutorialController::OnLetterPlaced()
{
    AdvanceStage();
}

void TutorialController::OnBoardLetterClicked()
{
    AdvanceStage();
}

void TutorialController::OnBackgroundClicked()
{
    if (Stage == TutorialStage::FinalTip)
        AdvanceStage();
}

void TutorialController::ProcessStage(Level& level)
{
    switch (Stage)
    {
    case TutorialStage::None:
        StartTapOnKeyboard(level);
        return;
    case TutorialStage::TapOnKeyboard:
        EnterStage(TutorialStage::TapToRemove);
        // The letter just entered stands on the first square of the first word.
        WithUI([](UIController& ui) { ui.PointTutorialTo(0, 0); });
        Analytics::OnTutorialStageStarted(Stage);
        return;
    case TutorialStage::TapToRemove:
        EnterStage(TutorialStage::HintShowcase);
        ShowHintsShowcase();
        Analytics::OnTutorialStageStarted(Stage);
        return;
    case TutorialStage::HintShowcase:
        EnterStage(TutorialStage::FinalTip);
        Analytics::OnTutorialStageStarted(Stage);
        RoutineUtils::Schedule(
            *this, [this] { AdvanceStage(); }, FinalTipSeconds);
        return;
    case TutorialStage::FinalTip:
        Stage = TutorialStage::Completed;
        WithUI([](UIController& ui) { ui.UpdateTutorial(); });
        return;
    case TutorialStage::Completed:
        return;
    }
}

void TutorialController::StartTapOnKeyboard(Level& level)
{
    LevelProgress* progress = level.CurrentProgress();
    // A first word that already holds a key was begun before a restart: no tutorial then.
    if (!progress || progress->Words.empty() || HoldsPlacedKey(progress->Words.front()))
        return;
    const KeyboardLetter* tutorialKey = FindTutorialKey(progress->Words.front());
    HighlightCorrectKeys(*progress);
    if (!tutorialKey)
        return;
    Stage = TutorialStage::TapOnKeyboard;
    WithUI([tutorialKey](UIController& ui) {
        ui.UpdateLetters(true);
        ui.UpdateTutorial();
        ui.PointTutorialTo(*tutorialKey, PointingDelaySeconds);
    });
    Analytics::OnTutorialStageStarted(Stage);
}

void TutorialController::EnterStage(TutorialStage stage)
{
    Stage = stage;
    WithUI([](UIController& ui) {
        ui.UpdateLetters(false);
        ui.UpdateTutorial();
    });
}

void TutorialController::ShowHintsShowcase()
{
    if (PopupController* popupController = PopupController::Instance())
        popupController->Show(PopupNames::HintsShowcase, PopupData{}, nullptr, true);
}

} // namespace VantorelLab
