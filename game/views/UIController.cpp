// UIController.cpp
// The view coordinator's forwarding, its hint effects and its coin flight.
#include "game/views/UIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/level/KeyboardLetter.h"
#include "game/level/Word.h"
#include "game/media/MediaController.h"
#include "game/screens/MainMenuScreen.h"
#include "game/views/DedicatedKeyboard.h"
#include "game/views/GameScreen.h"
#include "game/views/WordBoard.h"

#include <algorithm>

namespace VantorelLab
{

void UIController::OnEnable()
{
    // One pool stands for all three, as they are made together. Making them again on a later
    // enable would replace the pools and lose track of their copies.
    if (_removeLetterVfxPool)
        return; // the pools are made once, when first enabled
    _removeLetterVfxPool.emplace(RemoveLetterVfxTemplate, 1, VfxParent);
    _revealLetterVfxPool.emplace(RevealLetterVfxTemplate, 1, VfxParent);
    _revealWordVfxPool.emplace(RevealWordVfxTemplate, 1, VfxParent);
}

// [SECTION] Forwarding

void UIController::UpdateCoins()
{
    // Coins go out as an event, which `GameScreen` listens to, while the other updates call their
    // screen directly and are dropped when its reference is not set.
    if (!OnCoinsUpdated.Empty())
        OnCoinsUpdated.Invoke();
}

void UIController::UpdateDailyChallengeButton()
{
    if (MainMenuScreen)
        MainMenuScreen->UpdateDailyChallenge();
}

void UIController::UpdateHints()
{
    if (GameScreen)
        GameScreen->UpdateHints();
}

void UIController::UpdateLetters(bool initialUpdate)
{
    if (GameScreen)
        GameScreen->UpdateLetters(initialUpdate);
}

void UIController::UpdateTutorial()
{
    if (GameScreen)
        GameScreen->UpdateTutorial();
}

void UIController::UpdateInactivityTimer()
{
    if (GameScreen)
        GameScreen->UpdateLastActiveAt();
}

void UIController::PointTutorialTo(int32_t wordIndex, int32_t letterIndex)
{
    if (GameScreen)
        GameScreen->PointTutorialTo(wordIndex, letterIndex);
}

void UIController::PointTutorialTo(const KeyboardLetter& tutorialLetter, float delay)
{
    // The routine keeps a pointer to the letter, not a copy, so the letter must outlive the delay.
    // Nothing here cancels an earlier call that is still waiting; each moves the finger when its
    // own delay ends.
    Engine::StartRoutine(*this, PointTutorialToRoutine(&tutorialLetter, delay));
}

Engine::Routine UIController::PointTutorialToRoutine(const KeyboardLetter* tutorialLetter, float delay)
{
    co_await Engine::WaitForSeconds{delay};
    // The screen is checked after the wait, when it is used, not when the call was made.
    if (GameScreen)
        GameScreen->PointTutorialTo(tutorialLetter);
}

void UIController::OnWrongWord(const Word& word)
{
    if (WordBoard)
        WordBoard->AnimateWrongWord(word.Index);
}

void UIController::OnWordSolved(const Word& word, std::optional<HintType> usedHint)
{
    // The board learns only whether a hint solved the word, not which one.
    if (WordBoard)
        WordBoard->AnimateSolvedWord(word, usedHint.has_value());
}

void UIController::AnimateFilledLetter(int32_t wordIndex, int32_t letterIndex)
{
    if (WordBoard)
        WordBoard->AnimateFilledLetter(wordIndex, letterIndex);
}

void UIController::AnimateRevealedLetter(int32_t wordIndex, int32_t letterIndex)
{
    if (!WordBoard)
        return;
    WordBoard->AnimateRevealedLetter(wordIndex, letterIndex);
    // The board's own animation runs in either case; the effect is added only if the board can
    // give a position for the letter.
    if (const auto position = WordBoard->GetLetterPosition(wordIndex, letterIndex))
        ShowRevealLetterVfx(*position);
}

void UIController::AnimateKeyboardPlacedLetter(int32_t letterIndex)
{
    if (DedicatedKeyboard)
        DedicatedKeyboard->AnimateKeyboardPlacedLetter(letterIndex);
}

void UIController::AnimateKeyboardRemovedLetter(int32_t letterIndex)
{
    if (!DedicatedKeyboard)
        return;
    DedicatedKeyboard->AnimateKeyboardRemovedLetter(letterIndex);
    // As with a revealed letter, the key animates first and the effect plays only where the
    // keyboard reports a position.
    if (const auto position = DedicatedKeyboard->GetLetterPosition(letterIndex))
        ShowRemoveLetterVfx(*position);
}

void UIController::AnimateKeyboardReturnedLetter(int32_t letterIndex)
{
    if (DedicatedKeyboard)
        DedicatedKeyboard->AnimateKeyboardReturnedLetter(letterIndex);
}

void UIController::ShowLevelCompletedVfx()
{
    if (LevelCompletedVfx)
        LevelCompletedVfx->SetActive(true);
}

void UIController::HideLevelCompletedVfx()
{
    if (LevelCompletedVfx)
        LevelCompletedVfx->SetActive(false);
}

// [SECTION] Hint effects

void UIController::ShowRevealLetterVfx(Engine::Vector3 position)
{
    ShowVfx(_revealLetterVfxPool, position);
}

void UIController::ShowRemoveLetterVfx(Engine::Vector3 position)
{
    ShowVfx(_removeLetterVfxPool, position);
}

void UIController::ShowRevealWordVfx(const Word& word)
{
    if (!WordBoard)
        return;
    // Only the effect is shown here; the word's own animation is started by `OnWordSolved`.
    if (const auto position = WordBoard->GetWordPosition(word))
        ShowVfx(_revealWordVfxPool, *position);
}

// The shared path of the three hint effects. The copy taken from the pool is not given back here:
// `HintVfx` hides its object when it has played, which frees it for reuse.
void UIController::ShowVfx(std::optional<ObjectPool>& pool, Engine::Vector3 position)
{
    if (!pool)
        return; // not enabled yet: no effect can play
    Engine::GameObject* vfx = pool->GetObject();
    if (!vfx)
        return; // the pool has logged why
    Engine::Transform& transform = vfx->GetTransform();
    // Place and scale are set while the object is still hidden, because showing it is what starts
    // `HintVfx`. A reused copy would otherwise start where it last played.
    transform.SetPosition(position);
    transform.SetLocalScale(Engine::Vector3::One());
    vfx->SetActive(true);
}

// [SECTION] Coin flight

Engine::Sequence UIController::AnimateCoins(int32_t amount, Engine::Transform* from, Engine::Transform* to,
                                            float startDelay, float nextCoinDelay, float moveDuration)
{
    // With no target given the coins fly to the default one. If that is missing too, or there is
    // no start, no coin flies, yet the sequence still plays the sound and runs to its end.
    if (!to)
        to = DefaultAnimatedCoinsFinish;
    Engine::Sequence sequence = Engine::Tweens::Sequence(*this);
    // The amount is capped by the pool, and a negative one counts as zero: 50 coins with 10
    // objects in the pool show 10, and -3 shows none. This is only what is drawn; no balance
    // changes here.
    const int32_t coins = std::max(0, std::min(amount, static_cast<int32_t>(AnimatedCoinsPool.size())));
    // The target is read once: the coins do not follow later moves of `to`.
    const Engine::Vector3 target = to ? to->Position() : Engine::Vector3{};
    // The start is held weakly because it may be destroyed before the last coin leaves. A coin
    // that finds it gone is still shown, from wherever the coin already is.
    const Engine::WeakRef<Engine::GameObject> start(from ? &from->GetGameObject() : nullptr);
    for (int32_t i = 0; i < coins && from && to; ++i)
    {
        Engine::GameObject* coin = AnimatedCoinsPool[static_cast<size_t>(i)];
        // Coins leave one after another: with a start delay of 0.5 and 0.1 between coins, the
        // third leaves at 0.7.
        const float leavesAt = startDelay + static_cast<float>(i) * nextCoinDelay;
        // Inserted ahead of the move that shares its time, since the coin has to stand at the
        // start point before it flies.
        sequence.InsertCallback(leavesAt, [coin, start] {
            // A start point that moves (a popup animating away) is read when each coin leaves.
            if (const Engine::GameObject* origin = start.Get())
                coin->GetTransform().SetPosition(origin->GetTransform().Position());
            coin->SetActive(true);
        });
        sequence.Insert(leavesAt, Engine::Tweens::Position(coin->GetTransform(), target, moveDuration));
    }
    // One sound for the whole flight, when the first coin leaves, rather than one per coin.
    sequence.InsertCallback(startDelay, [] { PlaySound(Sfx::CoinsObtained); });
    // At the flight's end rather than as its completion callback, which stays the caller's.
    const float end = startDelay + static_cast<float>(std::max(coins - 1, 0)) * nextCoinDelay + moveDuration;
    sequence.InsertCallback(end, [this] { HideAnimatedCoins(); });
    return sequence;
}

// Hides the whole pool, not just the coins of one flight, so every entry must be a valid object.
// Coins gather at the target until then, as none is hidden on its own arrival.
void UIController::HideAnimatedCoins()
{
    for (Engine::GameObject* coin : AnimatedCoinsPool)
        coin->SetActive(false);
}

} // namespace VantorelLab
