// BoardLetterItem.h
// One box of the word board: the letter at one position of a word, its background and animations.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <memory>

namespace Engine
{
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
} // namespace Engine

namespace VantorelLab
{

class Level;
class UIButton;
class Word;
struct KeyboardLetter;

/** What every box of one word draws from. */
struct BoardWordState
{
    bool Solved = false;
    /** The position the next key goes to, or -1 (`Word::GetCurrentLetterIndex`). */
    int32_t CurrentLetterIndex = -1;
};

/**
 * A square box of the board. It draws the level model and never changes it: a tap goes to the
 * game controller, which decides what the tap means. Its settings come from the box template.
 */
class BoardLetterItem final : public Engine::Component
{
public:
    Engine::RectTransform* RectTransform = nullptr;
    Engine::CanvasGroup* CanvasGroup = nullptr;
    /** Carries the visuals, so that the animations move and scale them and not the box's place. */
    Engine::RectTransform* UIContainer = nullptr;
    UIButton* Button = nullptr;
    Engine::Text* LetterText = nullptr;
    Engine::Image* BackgroundImage = nullptr;
    Engine::GameObject* CurrentLetterIcon = nullptr;
    float BaseFontSize = 64;
    float BaseLetterSize = 100;
    std::shared_ptr<const Engine::Sprite> SelectedBackground;
    std::shared_ptr<const Engine::Sprite> HintedBackground;
    std::shared_ptr<const Engine::Sprite> CommonBackground;
    std::shared_ptr<const Engine::Sprite> SolvedBackground;
    Engine::Color WrongColor = Engine::Color::White();
    float DisabledAlpha = 0.5f;
    float SolvedAnimationDeltaY = 10;
    float SolvedAnimationDuration = 0.1f;
    int32_t SolvedAnimationLoops = 2;
    float SolvedAnimationLetterDelay = 0.04f;
    float SolvedAnimationInitialDelay = 1;
    float SolvedAnimationHintInitialDelay = 1;
    float FilledScale = 1.3f;
    float FilledDuration = 0.15f;
    float RevealedScale = 1.7f;
    float RevealedDuration = 0.2f;
    float RevealedInitialDelay = 0.3f;
    float WrongDuration = 0.1f;
    int32_t WrongAnimationLoops = 7;
    /** A wrong word's row shakes once sideways: this far at first (at `BaseLetterSize`), for this long. */
    float WrongShakeDeltaX = 12;
    float WrongShakeDuration = 0.4f;

    /** The level, word and position of the last layout; none for a box beyond the level. */
    const VantorelLab::Level* Level = nullptr;
    const VantorelLab::Word* Word = nullptr;
    int32_t Index = 0;
    /** Whether the current layout shows the box (never for a space). */
    bool IsActive = false;

    void ChangeSize(Engine::Vector2 size);
    /**
     * Draws the box; `keyboardLetter` is the letter put at its position, or none. The word's state
     * is worked out once for all its boxes, so that a board draws in time linear in its letters.
     */
    void UpdateRender(const KeyboardLetter* keyboardLetter, const BoardWordState& word);
    /** Bound to `Button`: hands the tap to the game controller. */
    void OnClick();

    void AnimateFilled();
    void AnimateRevealed();
    void AnimateWrong();
    void AnimateSolved(bool solvedUsingHint);

private:
    bool IsInteractable() const;
    void ShowBackground(const KeyboardLetter* keyboardLetter, const BoardWordState& word, bool special,
                        bool interactable);

    const KeyboardLetter* _keyboardLetter = nullptr;
};

} // namespace VantorelLab
