// DedicatedKeyboard.h
// The dedicated keyboard: the selected word's keyboard letters as keys in two centred rows.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Engine
{
class Canvas;
class RectTransform;
} // namespace Engine

namespace VantorelLab
{

class KeyboardLetterItem;
class Word;
struct KeyboardLetter;

/**
 * Draws the keyboard letters of the selected word on the scene's fixed set of keys: key i draws
 * the word's i-th letter, and the letter's slot (its `Index`) decides where the key stands. The
 * one change it makes to the model is the slots a shuffle hands out.
 */
class DedicatedKeyboard final : public Engine::Component
{
public:
    /** A key's anchored position and the slot it stands for. */
    using LetterPosition = std::pair<Engine::Vector2, int32_t>;

    float SpacingX = 0;
    float SpacingY = 0;
    float MaxLetterSize = 150;
    /** Left, right, top and bottom: kept free when the key size is worked out. */
    std::array<int32_t, 4> Padding{};
    float ShuffleAnimationDuration = 0.35f;
    float InitialLetterAnimationDurationOffset = 0.05f;
    /** The keys of the scene; their number bounds the letters that can be shown. */
    std::vector<KeyboardLetterItem*> KeyboardLetterItems;

    /** The scene's reference; set before the keyboard wakes. */
    void SetCanvas(Engine::Canvas* canvas) { _canvas = canvas; }

    /** Measures the keyboard's area once: its keys keep their size for the session. */
    void UpdateBoardSize();
    /** Measures the area again, after the display changed size (a desktop window was resized). */
    void Remeasure();
    void UpdateRender(const Word* selectedWord, bool initialRender);
    void ShuffleLetters(bool animate);
    void AnimateAppear();
    void AnimateKeyboardPlacedLetter(int32_t letterIndex);
    void AnimateKeyboardRemovedLetter(int32_t letterIndex);
    void AnimateKeyboardReturnedLetter(int32_t letterIndex);
    std::optional<Engine::Vector3> GetLetterPosition(int32_t letterIndex) const;
    /** The key that shows `keyboardLetter`, or none. */
    const KeyboardLetterItem* GetKeyboardLetterItem(const KeyboardLetter& keyboardLetter) const;
    KeyboardLetterItem* GetKeyboardLetterItem(int32_t letterIndex) const;
    Engine::Vector2 CalculateLetterSize() const;
    void SetLetterPosition(KeyboardLetterItem& keyboardLetterItem, int32_t totalLetters) const;
    std::vector<LetterPosition> GetRandomLetterPositions() const;
    Engine::Routine AnimateLettersToPositions(std::vector<LetterPosition> letterPositions);

    Engine::Vector2 LetterSize() const { return _letterSize; }

protected:
    void Awake() override;

private:
    Engine::Routine ShowKeyboardLettersRoutine();

    Engine::Canvas* _canvas = nullptr;
    const Word* _currentWord = nullptr;
    bool _isAnimatingLetters = false;
    bool _animatingLettersAppearance = false;
    Engine::DateTime _startedShowingKeyboardLettersAt;
    std::optional<Engine::Vector2> _boardSize;
    Engine::RectTransform* _rectTransform = nullptr;
    Engine::Vector2 _letterSize;
};

} // namespace VantorelLab
