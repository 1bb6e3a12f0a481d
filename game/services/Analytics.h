// Analytics.h
// The game's four analytics events: level started, level completed, hint used, tutorial stage started.
#pragma once

#include "game/rules/HintType.h"
#include "game/rules/TutorialStage.h"

#include <string>

namespace VantorelLab
{

class Level;

/**
 * Names each event from the current language, the play mode and the level, and hands it to the
 * maker services bridge. Reporting never disturbs the game: a failure is logged at information
 * level and the game goes on.
 */
class Analytics final
{
public:
    Analytics() = delete;

    /** "puzzle_start:en:quest:level12", then the page view "Level12". */
    static void OnLevelStarted(const Level& level);
    /** "puzzle_end:es:daily:level0307". */
    static void OnLevelCompleted(const Level& level);
    /** "bonus_usage:en:quest:level3:word". */
    static void OnHintUsed(const Level& level, HintType hintType);
    /** "tutorial:01_enterletter" to "tutorial:04_endtuto"; nothing for `None` and `Completed`. */
    static void OnTutorialStageStarted(TutorialStage stage);

private:
    static std::string LevelEventName(const char* prefix, const Level& level);
    static std::string LevelId(const Level& level);
    static std::string Bonus(HintType hintType);
    template <typename Send> static void Track(const char* operation, const Send& send);
};

} // namespace VantorelLab
