// DedicatedKeyboard.cpp
// The keyboard's measuring, key layout, render, appearance routine, shuffle and key animations.
#include "game/views/DedicatedKeyboard.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/level/Word.h"
#include "game/rules/GameController.h"
#include "game/ui/ListExtensions.h"
#include "game/views/KeyboardLetterItem.h"

#include <algorithm>

namespace VantorelLab
{

namespace
{

// Lays out, reveals and moves the letter keys of the selected word. UpdateBoardSize or Remeasure
// must run after Awake and before the first UpdateRender, because the key size they store sets how
// large each key is and where it stands. UpdateRender binds letters to keys and sets IsActive,
// which the appearance routine reads to decide which keys to reveal. A shuffle moves only keys
// whose game object is on and hands their new slots to the GameController. One flag each keeps a
// second appearance or shuffle from starting while the first runs.
bool Shown(const KeyboardLetterItem& item)
{
    return item.GetGameObject().ActiveSelf();
}

} // namespace

void DedicatedKeyboard::Awake()
{
    _rectTransform = dynamic_cast<Engine::RectTransform*>(&GetTransform());
}

void DedicatedKeyboard::UpdateBoardSize()
{
    // Only the area is cached; the key size is worked out again on every call. Remeasure empties
    // the cache to force a new measurement.
    if (!_boardSize)
    {
        const Engine::Rect rect = _canvas->PixelAdjustRect(*_rectTransform);
        _boardSize = Engine::Vector2{rect.width, rect.height};
    }
    _letterSize = CalculateLetterSize();
}

void DedicatedKeyboard::Remeasure()
{
    _boardSize.reset();
    UpdateBoardSize();
}

Engine::Vector2 DedicatedKeyboard::CalculateLetterSize() const
{
    // Budgeted for two rows of at most seven keys.
    const Engine::Vector2 board = _boardSize.value_or(Engine::Vector2{});
    const auto [left, right, top, bottom] = Padding;
    // Seven keys have six gaps between them, and two rows have one. With no padding, spacing of 10
    // and a 760 by 250 board, the width allows 700 / 7 = 100 and the height 240 / 2 = 120, so keys
    // are 100 square.
    const float byWidth = (board.x - static_cast<float>(left + right) - 6 * SpacingX) / 7;
    const float byHeight = (board.y - static_cast<float>(top + bottom) - SpacingY) / 2;
    const float size = std::min({byWidth, byHeight, MaxLetterSize});
    return {size, size};
}

void DedicatedKeyboard::SetLetterPosition(KeyboardLetterItem& keyboardLetterItem, int32_t totalLetters) const
{
    // The bottom row takes the extra key of an odd count.
    const int32_t bottomCount = (totalLetters + 1) / 2;
    const int32_t topCount = totalLetters - bottomCount;
    // The key must already have its letter here, which is why UpdateRender calls this last.
    const int32_t slot = keyboardLetterItem.KeyboardLetter->Index;
    const float size = _letterSize.x;
    const bool top = slot < topCount;
    const auto count = static_cast<float>(top ? topCount : bottomCount);
    const auto column = static_cast<float>(top ? slot : slot - topCount);
    const float y = (top ? 1.0f : -1.0f) * (size / 2 + SpacingY / 2);
    // Centres the row on x = 0. For 7 letters, slots 0 to 2 go on top and 3 to 6 below; with size
    // 100 and spacing 10, slot 3 is column 0 of four and lands at 50 - 430 / 2 = -165.
    const float x = (size + SpacingX) * column + size / 2 - (size * count + SpacingX * (count - 1)) / 2;
    keyboardLetterItem.GetTransform().SetLocalPosition({x, y, 0});
}

void DedicatedKeyboard::UpdateRender(const Word* selectedWord, bool initialRender)
{
    if (!selectedWord)
        return;
    const auto& letters = selectedWord->KeyboardLetters;
    const auto total = static_cast<int32_t>(letters.size());
    for (size_t i = 0; i < KeyboardLetterItems.size(); ++i)
    {
        KeyboardLetterItem& item = *KeyboardLetterItems[i];
        // Keys beyond the word's letters are switched off; letters beyond the number of keys are
        // not drawn.
        if (i >= letters.size())
        {
            item.GetGameObject().SetActive(false);
            item.IsActive = false;
            // Forget the letter of an earlier word, which may be gone (a finished daily challenge).
            item.KeyboardLetter = nullptr;
            continue;
        }
        // An initial render leaves every key hidden but sets IsActive, so a later AnimateAppear
        // knows which ones to bring in.
        if (initialRender)
            item.GetGameObject().SetActive(false);
        const KeyboardLetter& letter = letters[i];
        item.IsActive = !letter.RemovedByHint();
        item.ChangeSize(_letterSize);
        item.UpdateRender(&letter);
        if (!initialRender)
            item.GetGameObject().SetActive(item.IsActive);
        SetLetterPosition(item, total);
    }
    // Words are compared by address, and _currentWord is updated only afterwards, so the keys come
    // in again on a change of word but not on a redraw of the same one.
    if (!initialRender && _currentWord != selectedWord)
        AnimateAppear();
    _currentWord = selectedWord;
}

void DedicatedKeyboard::AnimateAppear()
{
    // A call during a running appearance is dropped; the running routine reads each key's current
    // state on every pass.
    if (_animatingLettersAppearance)
        return;
    _animatingLettersAppearance = true;
    Engine::StartRoutine(*this, ShowKeyboardLettersRoutine());
}

Engine::Routine DedicatedKeyboard::ShowKeyboardLettersRoutine()
{
    _startedShowingKeyboardLettersAt = Engine::Clock::LocalNow();
    for (KeyboardLetterItem* item : KeyboardLetterItems)
        item->GetGameObject().SetActive(false);
    while (_animatingLettersAppearance)
    {
        const double elapsed = (Engine::Clock::LocalNow() - _startedShowingKeyboardLettersAt).TotalSeconds();
        bool waiting = false;
        for (KeyboardLetterItem* item : KeyboardLetterItems)
        {
            // Skips letters removed by a hint and keys without a letter, whose null KeyboardLetter
            // must not be read below.
            if (!item->IsActive)
                continue;
            // Keys come in by slot, not by list order: at an offset of 0.05, slot 0 shows at once
            // and slot 6 after about 0.3 seconds. Testing elapsed time lets a late pass catch up
            // on several keys.
            if (elapsed >=
                InitialLetterAnimationDurationOffset * static_cast<float>(item->KeyboardLetter->Index))
                item->GetGameObject().SetActive(true);
            else
                waiting = true;
        }
        if (!waiting)
        {
            _animatingLettersAppearance = false;
            co_return;
        }
        co_await Engine::WaitForSeconds{InitialLetterAnimationDurationOffset};
    }
}

void DedicatedKeyboard::ShuffleLetters(bool /*animate*/)
{
    // Every caller animates; a shuffle asked for while keys are moving is dropped.
    if (_isAnimatingLetters)
        return;
    Engine::StartRoutine(*this, AnimateLettersToPositions(GetRandomLetterPositions()));
}

std::vector<DedicatedKeyboard::LetterPosition> DedicatedKeyboard::GetRandomLetterPositions() const
{
    std::vector<LetterPosition> positions;
    // Only shown keys give up their places, so the gap of a removed letter stays a gap. Position
    // and slot are shuffled as a pair and cannot drift apart.
    for (const KeyboardLetterItem* item : KeyboardLetterItems)
        if (Shown(*item))
            positions.emplace_back(item->RectTransform->AnchoredPosition(), item->KeyboardLetter->Index);
    ListExtensions::Shuffle(positions);
    return positions;
}

// Takes the list by value because the routine is still running after the caller's temporary is
// gone.
Engine::Routine DedicatedKeyboard::AnimateLettersToPositions(std::vector<LetterPosition> letterPositions)
{
    _isAnimatingLetters = true;
    size_t next = 0;
    for (KeyboardLetterItem* item : KeyboardLetterItems)
    {
        if (!Shown(*item) || next >= letterPositions.size())
            continue;
        const auto [position, slot] = letterPositions[next++];
        // The slot is the one value of the model the keyboard decides: later renders place keys by it.
        if (GameController* game = GameController::Instance())
            game->MoveKeyToSlot(*item->KeyboardLetter, slot);
        Engine::RectTransform* rect = item->RectTransform;
        Engine::Tweens::To<Engine::Vector2>(
            rect->GetGameObject(), [rect] { return rect->AnchoredPosition(); },
            [rect](Engine::Vector2 anchored) { rect->SetAnchoredPosition(anchored); }, position,
            ShuffleAnimationDuration);
    }
    // Waits as long as the tweens last, so that a new shuffle does not read positions of keys
    // halfway through their move.
    co_await Engine::WaitForSeconds{ShuffleAnimationDuration};
    _isAnimatingLetters = false;
}

// Searches by slot, so after a shuffle the same index can find a different key. Hidden keys that
// still have a letter are found too.
KeyboardLetterItem* DedicatedKeyboard::GetKeyboardLetterItem(int32_t letterIndex) const
{
    for (KeyboardLetterItem* item : KeyboardLetterItems)
        if (item->KeyboardLetter && item->KeyboardLetter->Index == letterIndex)
            return item;
    return nullptr;
}

void DedicatedKeyboard::AnimateKeyboardPlacedLetter(int32_t letterIndex)
{
    if (KeyboardLetterItem* item = GetKeyboardLetterItem(letterIndex))
        item->AnimateOnLetterPlaced();
}

void DedicatedKeyboard::AnimateKeyboardRemovedLetter(int32_t letterIndex)
{
    if (KeyboardLetterItem* item = GetKeyboardLetterItem(letterIndex))
        item->AnimateOnLetterRemoved();
}

void DedicatedKeyboard::AnimateKeyboardReturnedLetter(int32_t letterIndex)
{
    if (KeyboardLetterItem* item = GetKeyboardLetterItem(letterIndex))
        item->AnimateOnLetterReturned();
}

const KeyboardLetterItem* DedicatedKeyboard::GetKeyboardLetterItem(const KeyboardLetter& keyboardLetter) const
{
    // Matches the letter object itself, so a copy with equal values is not found.
    for (const KeyboardLetterItem* item : KeyboardLetterItems)
        if (item->KeyboardLetter == &keyboardLetter)
            return item;
    return nullptr;
}

std::optional<Engine::Vector3> DedicatedKeyboard::GetLetterPosition(int32_t letterIndex) const
{
    const KeyboardLetterItem* item = GetKeyboardLetterItem(letterIndex);
    // Gives the transform's Position, not the local position that SetLetterPosition writes.
    return item ? std::optional(item->GetTransform().Position()) : std::nullopt;
}

} // namespace VantorelLab
