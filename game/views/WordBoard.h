// WordBoard.h
// The word board: one row of square boxes per word of the level, laid out and drawn from the model.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Templates.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Engine
{
class Canvas;
class RectTransform;
} // namespace Engine

namespace VantorelLab
{

class BoardLetterItem;
struct KeyboardLetter;
class Level;
class Word;

/**
 * Lays out the words of a level as centred rows of boxes, the first word on top, and draws them
 * from the level model, which it only reads. Boxes are made from the template only when a level
 * has more characters than any before it; the surplus of a shorter level stays hidden.
 */
class WordBoard final : public Engine::Component
{
public:
    float SpacingX = 0;
    float SpacingY = 0;
    /** Left, right, top and bottom: kept free when the box size is worked out. */
    std::array<int32_t, 4> Padding{};
    float MaxLetterSize = 0;
    float InitialLetterAnimationDurationOffset = 0.04f;

    /** The scene's references; set before the board wakes. */
    void SetReferences(Engine::Canvas* canvas, Engine::TemplateFactory boardLetterItemTemplate,
                       Engine::RectTransform* screenRectTransform);

    /** Measures the board once, less the height that the screen gave up to the safe area. */
    void UpdateBoardSize();
    /** Measures the board again, after the display changed size (a desktop window was resized). */
    void Remeasure();
    void Initialize(const Level& level);
    void UpdateRender();
    void AnimateAppear();
    float CalculateLetterSize(const Level& level) const;
    BoardLetterItem* GetLetter(int32_t wordIndex, int32_t letterIndex) const;
    /** The first shown box with these numbers, or none. */
    BoardLetterItem* GetShownLetter(int32_t wordIndex, int32_t letterIndex) const;
    std::optional<Engine::Vector3> GetLetterPosition(int32_t wordIndex, int32_t letterIndex) const;
    std::optional<Engine::Vector3> GetWordPosition(const Word& word) const;
    void AnimateFilledLetter(int32_t wordIndex, int32_t letterIndex);
    void AnimateRevealedLetter(int32_t wordIndex, int32_t letterIndex);
    void AnimateWrongWord(int32_t wordIndex);
    void AnimateSolvedWord(const Word& word, bool solvedUsingHint);

    /** Every box made so far, in layout order. */
    const std::vector<BoardLetterItem*>& BoardLetterItems() const { return _boardLetterItems; }
    std::optional<Engine::Vector2> BoardSize() const { return _boardSize; }

protected:
    void Awake() override;

private:
    Engine::Routine ShowBoardLettersRoutine();
    BoardLetterItem& LetterItemAt(size_t position);
    /** The key put at each position of `word`, or none; the first key wins where two claim one. */
    const std::vector<const KeyboardLetter*>& KeysByPosition(const Word& word);

    Engine::Canvas* _canvas = nullptr;
    Engine::TemplateFactory _boardLetterItemTemplate;
    Engine::RectTransform* _screenRectTransform = nullptr;
    std::optional<Engine::Vector2> _initialBoardSize;
    std::optional<Engine::Vector2> _boardSize;
    Engine::RectTransform* _rectTransform = nullptr;
    std::vector<BoardLetterItem*> _boardLetterItems;
    std::vector<const KeyboardLetter*> _keysByPosition; // kept between draws, so a redraw allocates nothing
    const Level* _level = nullptr;
    bool _animatingBoardLetters = false;
    Engine::DateTime _startedShowingAt;
};

} // namespace VantorelLab
