// GameController.cpp
// Start-up, playing and completing levels, letter input and the word check, hints, saving.
#include "game/rules/GameController.h"

#include "engine/platform/Culture.h"
#include "game/content/DailyChallengeController.h"
#include "game/content/LevelRepository.h"
#include "game/content/RemoteContentController.h"
#include "game/level/Level.h"
#include "game/media/MediaController.h"
#include "game/rules/HintProcessor.h"
#include "game/rules/TutorialController.h"
#include "game/services/Analytics.h"
#include "game/services/vantorel/VantorelManager.h"
#include "game/storage/GameRepository.h"
#include "game/storage/PreferenceGameStorage.h"
#include "game/ui/CommonLogger.h"
#include "game/ui/PopupController.h"
#include "game/ui/RoutineUtils.h"
#include "game/ui/SafeNumbers.h"
#include "game/ui/Screen.h"
#include "game/ui/ScreenController.h"
#include "game/views/UIController.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace VantorelLab
{

namespace
{

// Without a screen controller this does nothing, so the rules can run in a scene that has no
// screens.
void ShowScreen(ScreenNames screenId)
{
    if (ScreenController* screenController = ScreenController::Instance())
        screenController->Show(screenId, false, true, true);
}

void ShowPopup(PopupNames popupId)
{
    if (PopupController* popupController = PopupController::Instance())
        popupController->Show(popupId);
}

// The views are redrawn through the coordinator; without one there is nothing to redraw.
template <typename Call> void WithUI(const Call& call)
{
    if (UIController* uiController = UIController::Instance())
        call(*uiController);
}

constexpr int32_t GoodWordVariants = 4;

// Views may still hold an element of a level that was left (a key of another word, a word of the
// previous level): only the element itself, not an equal one, belongs.
// The element of `list` that `element` is (the same object, not an equal one), or none: how a view's
// const reference finds the model's element to change.
template <typename T> T* ElementOf(std::vector<T>& list, const T& element)
{
    // Compares addresses, since two keys with the same letter may look equal. The pointer returned
    // is good only until the list reallocates or is replaced.
    for (T& item : list)
        if (&item == &element)
            return &item;
    return nullptr;
}

} // namespace

GameController::GameController()
    : _gameRepository(std::make_unique<GameRepository>(std::make_unique<PreferenceGameStorage>())),
      _levelRepository(std::make_unique<LevelRepository>()), _hintProcessor(std::make_unique<HintProcessor>())
{
}

GameController::~GameController() = default;

// [SECTION] Life cycle

void GameController::Awake()
{
    SingletonComponent::Awake();
    VantorelManager::Initialize();
    // Must come before `Load`, which asks this repository for the current level.
    _levelRepository->Initialize();
    CompletedLevelInfo = {};
    Load();
}

// Without remote content there is nothing to subscribe to and the bundled levels are played alone.
// The callbacks hold `this`, so they may be called only while this controller lives.
void GameController::Start()
{
    RemoteContentController* remoteContentController = RemoteContentController::Instance();
    if (!remoteContentController)
        return;
    remoteContentController->OnCommonLevelsDownloaded = [this](int32_t max) { OnNewCommonLevels(max); };
    remoteContentController->OnDailyLevelsDownloaded = [this](Engine::DateTime max) {
        OnNewDailyLevels(max);
    };
}

void GameController::OnApplicationPause(bool paused)
{
    if (paused)
        Save();
    else
        ShowInterstitialOnResume();
}

void GameController::OnApplicationQuit()
{
    Save();
}

void GameController::ShowInterstitialOnResume()
{
    // An interstitial on resume is limited to a level under way on the game screen; tutorial
    // levels and other screens are left undisturbed.
    if (!CurrentLevel || CurrentLevel->IsTutorial())
        return;
    const ScreenController* screenController = ScreenController::Instance();
    if (!screenController || !screenController->CurrentScreen() ||
        screenController->CurrentScreen()->Id() != ScreenNames::Game)
        return;
    // An advertisement that fails must not stop the game from resuming, so the failure is logged
    // and goes no further.
    try
    {
        VantorelManager::ShowInterstitial();
    }
    catch (const std::exception& failure)
    {
        CommonLogger::LogError(
            fmt::format("Could not show interstitial at OnApplicationPause: {0}", failure.what()));
    }
}

void GameController::Load()
{
    // The save comes first because its level number picks the level on the next line.
    GameSave = _gameRepository->GetGameSave();
    // The result may be null when no level has that number; `OnNewCommonLevels` tries again for
    // `CurrentCommonLevel` once more levels arrive.
    CurrentLevel = CurrentCommonLevel = _levelRepository->GetCommonLevel(GameSave.CurrentLevelNumber);
    Statistics = _gameRepository->LoadStatistics();
    // Set last, so that an exception in any step above leaves it false and `Save` refuses to
    // write.
    _isLoaded = true;
}

void GameController::Save()
{
    // Waking may have failed before the save was read: the defaults in memory (no coins, level 1)
    // must not replace the player's real save.
    if (!_isLoaded)
    {
        CommonLogger::LogError("The game save was never loaded, so it is not written");
        return;
    }
    _gameRepository->SetGameSave(GameSave);
    _gameRepository->SaveStatistics(Statistics);
}

// [SECTION] Playing and completing levels

void GameController::PlayCurrentCommonLevel()
{
    PlayLevel(CurrentCommonLevel);
}

void GameController::PlayLevel(Level* level)
{
    // With no level to play, the player is sent to the main menu and the state of the level before
    // is left as it was.
    if (!level)
    {
        ShowScreen(ScreenNames::MainMenu);
        return;
    }
    const ScreenController* screens = ScreenController::Instance();
    // The game screen itself is exempt, so a level can follow another there during a transition.
    // The refusal comes before any state changes, which keeps the current level and a completed
    // screen still due.
    if (screens && screens->IsBusy() && screens->CurrentScreenId() != ScreenNames::Game)
    {
        CommonLogger::Log("[GameController] No level is started while another screen is coming in.");
        return;
    }
    // The count identifies this start. Together with the reset below it makes a completed screen
    // scheduled for an earlier level stale, as `ShowCompletedScreen` compares the two.
    ++_levelsStarted;
    _completedScreenDue.reset();
    _discardedDailyChallengeProgress.reset();
    CurrentLevel = level;
    // A daily challenge leaves `CurrentCommonLevel` alone, so `PlayCurrentCommonLevel` still
    // returns to the common level the player had reached.
    if (level->IsDailyChallenge())
    {
        if (DailyChallengeController* dailyChallengeController = DailyChallengeController::Instance())
            dailyChallengeController->OnPlayDailyChallenge(*level);
    }
    else
        CurrentCommonLevel = level;
    level->InitializeLevel(GameSave);
    // `SelectNextWord` recognises a board by its progress pointer. New progress may get the
    // address of the old, so the scan is cleared here or the old counts could be carried over.
    _boardScan = {};
    ShowScreen(ScreenNames::Game);
    if (TutorialController* tutorialController = TutorialController::Instance())
        tutorialController->OnPlayLevel(*level);
    if (level->PlayingFirstTime)
        Analytics::OnLevelStarted(*level);
    if (!level->IsTutorial())
        VantorelManager::ShowInterstitial();
}

// Does nothing while no challenge is available. When one is available but its level is not at
// hand, the loading screen is shown and no level starts.
void GameController::PlayDailyChallenge()
{
    const DailyChallengeController* dailyChallengeController = DailyChallengeController::Instance();
    if (!dailyChallengeController || !dailyChallengeController->IsDailyChallengeAvailable())
        return;
    if (Level* level = _levelRepository->GetCurrentDailyChallengeLevel())
        PlayLevel(level);
    else
        ShowScreen(ScreenNames::LevelLoading);
}

void GameController::CompleteLevel()
{
    // Taken before `CurrentLevel` moves on below, so that the reward, the completed-level info and
    // the analytics all concern the level just finished. `CurrentLevel` must not be null, which
    // `CheckWord` ensures by having used it already.
    Level& level = *CurrentLevel;
    CompletedLevelInfo.CompletedLevel = &level;
    int32_t reward = 0;
    if (level.IsDailyChallenge())
    {
        reward = GameSettings.DailyChallengeReward;
        if (DailyChallengeController* dailyChallengeController = DailyChallengeController::Instance())
            dailyChallengeController->OnLevelCompleted(level);
        // The finished challenge is dropped from the save, so it is not there to be resumed.
        GameSave.DailyChallengeSave.reset();
        // The progress is dropped, but the board and the caller of the word check still hold
        // its words until the next level is played.
        _discardedDailyChallengeProgress =
            std::move(std::experimental::get_underlying(level.DailyChallengeProgress));
    }
    else
    {
        // Common levels pay by the word: with a reward of 5 a word, a level of six words pays 30.
        reward =
            GameSettings.CoinsPerWordReward * static_cast<int32_t>(level.CurrentProgress()->Words.size());
        // The saturating addition stops at the largest value instead of overflowing, which would
        // be undefined for a signed number.
        GameSave.CurrentLevelNumber = SafeNumbers::SaturatingAdd(GameSave.CurrentLevelNumber, 1);
        // `CurrentLevel` is already the next level from here on, or null when the catalogue has
        // run out, so callers of `CheckWord` must test it again. A daily challenge stays current
        // instead.
        CurrentLevel = CurrentCommonLevel = _levelRepository->GetCommonLevel(GameSave.CurrentLevelNumber);
    }
    GameSave.Coins = SafeNumbers::SaturatingAdd(GameSave.Coins, reward);
    CompletedLevelInfo.CoinsEarned = reward;
    Analytics::OnLevelCompleted(level);
    if (ScreenController* screenController = ScreenController::Instance())
        screenController->BlockCurrentScreen();
    // Marks the screen as due for this start. If this was start 3, the scheduled call carries 3;
    // playing another level first empties the mark, and completing that one sets it to 4, so the
    // late call for 3 matches neither.
    _completedScreenDue = _levelsStarted;
    RoutineUtils::Schedule(
        *this, [this, started = _levelsStarted] { ShowCompletedScreen(started); },
        GameSettings.LevelCompletedScreenDelay);
}

void GameController::ShowCompletedScreen(uint64_t levelsStarted)
{
    // An empty optional is unequal to any number, so this also stops a call whose mark was reset
    // by `PlayLevel`.
    if (_completedScreenDue != levelsStarted)
        return; // a level was started since
    // Clearing the mark lets one completion show its screen once at most, even if the game screen
    // has been left by now.
    _completedScreenDue.reset();
    const ScreenController* screens = ScreenController::Instance();
    if (!screens || screens->CurrentScreenId() != ScreenNames::Game)
        return; // the game screen was left meanwhile: the completed screen would stand over another
    ShowScreen(ScreenNames::LevelCompleted);
    PlaySound(Sfx::LevelCompleted);
}

void GameController::OnVideoWatched()
{
    GameSave.Coins = SafeNumbers::SaturatingAdd(GameSave.Coins, GameSettings.WatchVideoReward);
    ShowPopup(PopupNames::CollectVideoReward);
}

// [SECTION] The catalogue

int32_t GameController::GetTotalNumberOfLevels() const
{
    return _levelRepository->GetTotalNumberOfLevels();
}

int32_t GameController::GetTotalNumberOfCommonBundledLevels() const
{
    return _levelRepository->GetTotalNumberOfCommonBundledLevels();
}

std::optional<Engine::DateTime> GameController::GetLastDailyChallengeDate() const
{
    return _levelRepository->GetLastDailyChallengeDate();
}

void GameController::OnNewCommonLevels(int32_t maxFetchedCommonLevel)
{
    // The repository must take in the new levels before it is asked for one below.
    _levelRepository->LoadDownloadedCommonLevels(maxFetchedCommonLevel);
    // Only a missing level is filled in; one the player already has is not swapped, and
    // `CurrentLevel` is not touched.
    if (!CurrentCommonLevel)
        CurrentCommonLevel = _levelRepository->GetCommonLevel(GameSave.CurrentLevelNumber);
    if (OnCommonLevelsDownloaded)
        OnCommonLevelsDownloaded();
}

void GameController::OnNewDailyLevels(Engine::DateTime maxFetchedDate)
{
    // Loaded before the listener is told, so that it finds the new challenge when it looks.
    _levelRepository->LoadDownloadedDailyLevels(maxFetchedDate);
    if (OnDailyChallengeLevelDownloaded)
        OnDailyChallengeLevelDownloaded();
}

// [SECTION] Hints

bool GameController::CanUseHint(HintType hintType) const
{
    return _hintProcessor->CanUseHint(hintType, CurrentLevel);
}

void GameController::UseHint(HintType hintType)
{
    const HintUseResult result = _hintProcessor->UseHint(hintType);
    // Only `Used` goes on to the redraw, analytics and effects below; the other results leave the
    // board as it is, with an offer of a video when coins are short.
    switch (result.Status)
    {
    case HintUseStatus::Used:
        break;
    case HintUseStatus::NotEnoughCoins:
        ShowPopup(PopupNames::WatchAd);
        return;
    case HintUseStatus::NotUsed:
        return;
    }

    WithUI([](UIController& ui) {
        ui.UpdateHints();
        ui.UpdateCoins();
        ui.UpdateLetters(false);
    });
    // Reported before the word check, which may complete the level and replace `CurrentLevel`.
    Analytics::OnHintUsed(*CurrentLevel, hintType);
    // Also fetched before the check, since solving the word deselects it. Relies on `Used` meaning
    // that there is a level with a selected word.
    Word& word = *CurrentLevel->GetSelectedWord();
    switch (hintType)
    {
    // Removing a key places no letter, so the word needs no check.
    case HintType::RemoveLetter:
        WithUI([&](UIController& ui) { ui.AnimateKeyboardRemovedLetter(result.KeyboardLetterIndex); });
        PlaySound(Sfx::RemoveLetterHint);
        break;
    case HintType::RevealWord:
        if (CheckWord(word, HintType::RevealWord))
            WithUI([&](UIController& ui) { ui.ShowRevealWordVfx(word); });
        PlaySound(Sfx::RevealWordHint);
        break;
    case HintType::RevealRandomLetter:
        // When the letter solves the word, `CheckWord` has already run the solved-word effects, so
        // the key's own animation is left out.
        if (!CheckWord(word, HintType::RevealRandomLetter))
            WithUI([&](UIController& ui) { ui.AnimateKeyboardPlacedLetter(result.KeyboardLetterIndex); });
        PlaySound(Sfx::RevealLetterHint);
        // `word` may belong to a daily challenge that `CheckWord` has just completed;
        // `_discardedDailyChallengeProgress` keeps it alive for this use.
        WithUI([&](UIController& ui) { ui.AnimateRevealedLetter(word.Index, result.PutLetterIndex); });
        break;
    }
}

// [SECTION] Letter input and the word check

void GameController::OnKeyboardLetterClick(const KeyboardLetter& tappedLetter)
{
    // A key fixed or removed by a hint, or already on the board, cannot be typed again.
    if (tappedLetter.HintUsed || tappedLetter.PutIndex >= 0 || !CurrentLevel)
        return;
    Word* word = CurrentLevel->GetSelectedWord();
    if (!word)
        return;
    // The view hands over a const reference, so the model's own key is looked up to be changed. A
    // key left over from another word is not found and the tap is dropped.
    KeyboardLetter* key = ElementOf(word->KeyboardLetters, tappedLetter);
    if (!key)
    {
        CommonLogger::LogWarn(
            fmt::format("Keyboard letter {0} is not a key of the selected word; the tap is ignored",
                        Engine::Culture::ToUtf8(tappedLetter.Value)));
        return;
    }
    KeyboardLetter& keyboardLetter = *key;
    const int32_t position = word->GetCurrentLetterIndex();
    if (position < 0)
        return; // the word is full
    PlaySound(Sfx::EnterLetter);
    // Set before the redraw and the check, since both depend on where the keys stand.
    keyboardLetter.PutIndex = position;
    WithUI([](UIController& ui) { ui.UpdateLetters(false); });
    // A solved word gets its effects inside `CheckWord`, so the single-letter animations are for
    // an unsolved one.
    if (!CheckWord(*word, std::nullopt))
        WithUI([&](UIController& ui) {
            ui.AnimateFilledLetter(word->Index, position);
            ui.AnimateKeyboardPlacedLetter(keyboardLetter.Index);
        });
    // `CurrentLevel` is tested again because `CheckWord` may have completed the level and left no
    // next one.
    if (CurrentLevel && CurrentLevel->IsTutorial())
        if (TutorialController* tutorialController = TutorialController::Instance())
            tutorialController->OnLetterPlaced();
}

void GameController::OnBoardLetterClicked(const Word& tappedWord, const KeyboardLetter* tappedLetter)
{
    if (!CurrentLevel || !CurrentLevel->CurrentProgress())
        return;
    Word* boardWord = ElementOf(CurrentLevel->CurrentProgress()->Words, tappedWord);
    // A null `tappedLetter` means an empty square or a special character, which is valid: the word
    // alone is enough to select it. A letter that is given must be a key of that very word.
    KeyboardLetter* keyboardLetter =
        boardWord && tappedLetter ? ElementOf(boardWord->KeyboardLetters, *tappedLetter) : nullptr;
    if (!boardWord || (tappedLetter && !keyboardLetter))
    {
        CommonLogger::LogWarn(fmt::format(
            "Board letter of the word {0} is not on the current level's board; the tap is ignored",
            Engine::Culture::ToUtf8(tappedWord.Value)));
        return;
    }
    Word& word = *boardWord;
    if (word.IsSolved())
        return;
    // Worked out before anything changes, because both `PutIndex` and the selection are altered
    // below and the animation at the end still needs the answer.
    const bool takenBack =
        word.IsSelected && keyboardLetter && keyboardLetter->PutIndex >= 0 && !keyboardLetter->HintUsed;
    if (word.IsSelected)
    {
        // An empty square, a space or a fixed letter of the selected word does nothing.
        if (!takenBack)
            return;
        // The other keys keep their positions and a gap is left. Taking back position 1 of a full
        // "CAT" makes 1 the place of the next typed letter, as `GetCurrentLetterIndex` looks for
        // the first free one.
        keyboardLetter->PutIndex = -1;
        PlaySound(Sfx::RemoveLetter);
    }
    else
    {
        PlaySound(Sfx::CommonTap);
        // Leaving a word discards its typed letters; fixed ones stay.
        for (Word& other : CurrentLevel->CurrentProgress()->Words)
        {
            if (!other.IsSelected)
                continue;
            other.IsSelected = false;
            other.ResetPutLetters();
        }
        // Set after the loop has cleared the old selection, which keeps one word selected at a
        // time.
        word.IsSelected = true;
    }
    WithUI([](UIController& ui) {
        ui.UpdateHints();
        ui.UpdateLetters(false);
    });
    if (TutorialController* tutorialController = TutorialController::Instance())
        tutorialController->OnBoardLetterClicked();
    if (takenBack)
        WithUI([&](UIController& ui) { ui.AnimateKeyboardReturnedLetter(keyboardLetter->Index); });
}

// Changes the key's `Index` alone; the element stays where it is in `KeyboardLetters`, so pointers
// held to the keys remain good. A key that belongs to no word of the level changes nothing.
void GameController::MoveKeyToSlot(const KeyboardLetter& keyboardLetter, int32_t slot)
{
    LevelProgress* progress = CurrentLevel ? CurrentLevel->CurrentProgress() : nullptr;
    if (!progress)
        return;
    for (Word& word : progress->Words)
        if (KeyboardLetter* key = ElementOf(word.KeyboardLetters, keyboardLetter))
            key->Index = slot;
}

void GameController::ClearSelectedWordLetters()
{
    if (!CurrentLevel)
        return;
    Word* word = CurrentLevel->GetSelectedWord();
    if (!word)
    {
        CommonLogger::LogWarn("Current level selected word is null");
        return;
    }
    // Letters fixed by hints stay on the board, as they do when a word is left.
    word->ResetPutLetters();
    WithUI([](UIController& ui) { ui.UpdateLetters(false); });
}

// Returns true when the word is solved, and by then the next word is selected or the level is
// completed. A caller must therefore not rely on `CurrentLevel` or the selection being what they
// were before.
bool GameController::CheckWord(Word& wordToBeChecked, std::optional<HintType> usedHint)
{
    const bool solved = wordToBeChecked.IsSolved();
    if (!solved)
    {
        // Only a full word can be wrong. "CAT" with two letters placed returns false without a
        // sound, because the player is still typing.
        if (!wordToBeChecked.CanPutLetters())
        {
            PlaySound(Sfx::WrongWord);
            WithUI([&](UIController& ui) { ui.OnWrongWord(wordToBeChecked); });
        }
        return false;
    }

    // Fixing the letters keeps the word solved for good, which `SelectNextWord` counts on when it
    // moves its start forward.
    wordToBeChecked.MarkAllLettersHinted();
    wordToBeChecked.IsSelected = false;
    // Runs before the redraw, so that the views already show the keys and hints of the newly
    // selected word.
    const auto [solvedCount, selectedNext] = SelectNextWord();
    WithUI([&](UIController& ui) {
        ui.UpdateHints();
        ui.UpdateLetters(false);
        ui.OnWordSolved(wordToBeChecked, usedHint);
    });
    // The reveal-word hint plays its own sound instead; the variants cycle 1, 2, 3, 4, 1, ...
    if (usedHint != HintType::RevealWord)
        PlaySound(Sfx::GoodWord, (solvedCount - 1) % GoodWordVariants + 1);
    // Comes last because it may replace `CurrentLevel` and drop the progress, while the redraw
    // above still needs the finished board.
    if (!selectedNext)
        CompleteLevel();
    return true;
}

// Must be called once for each word solved and after it reads as solved, since the count goes up
// by one a call instead of being taken again. Returns the words solved so far and whether another
// was selected.
std::pair<int32_t, bool> GameController::SelectNextWord()
{
    const LevelProgress* progress = CurrentLevel->CurrentProgress();
    std::vector<Word>& words = CurrentLevel->CurrentProgress()->Words;
    // The first call on a board counts its solved words, among them those restored from a save and
    // the one just solved; later calls add one. With two restored words, the first solved gives 3
    // and the next 4.
    if (_boardScan.Progress == progress)
        ++_boardScan.Solved; // the word just solved
    else
        _boardScan = {progress, 0,
                      static_cast<int32_t>(std::count_if(words.begin(), words.end(),
                                                         [](const Word& word) { return word.IsSolved(); }))};
    // Solved words never reopen, so this start only moves forward and the solved words at the
    // front are not judged again. With words 0, 1 and 3 solved it stops at 2.
    while (_boardScan.FirstUnsolved < words.size() && words[_boardScan.FirstUnsolved].IsSolved())
        ++_boardScan.FirstUnsolved;
    // Words solved out of order may lie beyond the start, so each is still tested; the first open
    // one in board order is selected.
    for (size_t i = _boardScan.FirstUnsolved; i < words.size(); ++i)
        if (!words[i].IsSelected && !words[i].IsSolved())
        {
            words[i].IsSelected = true;
            return {_boardScan.Solved, true};
        }
    // False tells `CheckWord` that no word is left to select, which completes the level.
    return {_boardScan.Solved, false};
}

} // namespace VantorelLab
