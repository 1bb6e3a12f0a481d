// GameController.h
// The central controller of the game: the saved game, the catalogue, the hints and the level played.
#pragma once

#include "engine/core/DateTime.h"
#include "game/rules/GameSettings.h"
#include "game/storage/GameSave.h"
#include "game/storage/Statistics.h"
#include "game/ui/SingletonComponent.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace VantorelLab
{

class GameRepository;
class HintProcessor;
class Level;
class LevelRepository;
class Word;
struct LevelProgress;
struct KeyboardLetter;

/** What the level completed screen shows of the last completed level. */
struct CompletedLevelInfo
{
    /** Coins paid for the last completed level. */
    int32_t CoinsEarned = 0;
    Level* CompletedLevel = nullptr;
};

/**
 * Starts levels, turns taps into changes of the level being played, sells hints, pays rewards,
 * completes levels and saves on pause and quit. The scene sets `GameSettings` before the
 * component's object is first activated.
 */
class GameController final : public SingletonComponent<GameController>
{
public:
    GameController();
    ~GameController() override;

    /** Set in the scene from the settings asset; never written by code. */
    VantorelLab::GameSettings GameSettings;
    /** The level being played or last played (common or daily challenge); none before the first. */
    Level* CurrentLevel = nullptr;
    /** The common level the player is on; none when the catalogue does not reach its number yet. */
    Level* CurrentCommonLevel = nullptr;
    VantorelLab::CompletedLevelInfo CompletedLevelInfo;
    VantorelLab::GameSave GameSave;
    VantorelLab::Statistics Statistics;
    /** Raised after new common levels joined the catalogue (the main menu listens). */
    std::function<void()> OnCommonLevelsDownloaded;
    /** Raised after new daily challenge levels joined the catalogue (the loading screen listens). */
    std::function<void()> OnDailyChallengeLevelDownloaded;

    void PlayCurrentCommonLevel();
    /**
     * Plays `level`; none (no level with the current number yet) shows the main menu. Nothing is
     * started during a transition to another screen than the game screen, which would drop the switch.
     */
    void PlayLevel(Level* level);
    /** Whether a completed level waits for its completed screen, in the short delay after its last word. */
    bool AwaitsCompletedScreen() const { return _completedScreenDue == _levelsStarted; }
    /** Today's challenge, or the loading screen when it is not downloaded yet. */
    void PlayDailyChallenge();
    void OnVideoWatched();

    int32_t GetTotalNumberOfLevels() const;
    int32_t GetTotalNumberOfCommonBundledLevels() const;
    std::optional<Engine::DateTime> GetLastDailyChallengeDate() const;
    void OnNewCommonLevels(int32_t maxFetchedCommonLevel);
    void OnNewDailyLevels(Engine::DateTime maxFetchedDate);

    bool CanUseHint(HintType hintType) const;
    void UseHint(HintType hintType);

    /** The views hand back the key they show; the controller changes the level's own. */
    void OnKeyboardLetterClick(const KeyboardLetter& keyboardLetter);
    /** `keyboardLetter` is the key standing on the tapped square: none for an empty or special square. */
    void OnBoardLetterClicked(const Word& word, const KeyboardLetter* keyboardLetter);
    /**
     * Moves the key `keyboardLetter` to keyboard slot `slot` (its `Index`), as the keyboard's shuffle
     * does; a key that is not on the current level's board is ignored.
     */
    void MoveKeyToSlot(const KeyboardLetter& keyboardLetter, int32_t slot);
    void ClearSelectedWordLetters();
    /** Judges `wordToBeChecked` after a letter was placed. \returns whether it is solved. */
    bool CheckWord(Word& wordToBeChecked, std::optional<HintType> usedHint);

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void CompleteLevel();
    /**
     * The completed screen of the level completed while `levelsStarted` levels had been started: shown
     * only when no level was started since and the blocked game screen is still the current one.
     */
    void ShowCompletedScreen(uint64_t levelsStarted);
    void Load();
    void Save();
    /**
     * Selects the first word of the board that is neither selected nor solved, after a word was solved.
     * \returns the number of solved words, and whether a word was selected.
     */
    std::pair<int32_t, bool> SelectNextWord();
    void ShowInterstitialOnResume();

    std::unique_ptr<GameRepository> _gameRepository;
    std::unique_ptr<LevelRepository> _levelRepository;
    std::unique_ptr<HintProcessor> _hintProcessor;
    std::unique_ptr<LevelProgress> _discardedDailyChallengeProgress;
    /** The save was read at creation; until then nothing is written over it. */
    bool _isLoaded = false;
    /** Levels started so far. */
    uint64_t _levelsStarted = 0;
    /** `_levelsStarted` at the completion whose screen is due, if one is. */
    std::optional<uint64_t> _completedScreenDue;

    /**
     * How far the board of the level being played is solved. A word stays solved while its level is
     * played, so the words before `FirstUnsolved` are never judged again, and solving a level judges each
     * word about once instead of every word after every solved one. Playing a level starts it anew.
     */
    struct BoardScan
    {
        const LevelProgress* Progress = nullptr;
        size_t FirstUnsolved = 0;
        int32_t Solved = 0;
    };
    BoardScan _boardScan;
};

} // namespace VantorelLab
