// KeyboardLetterItem.h
// One key of the dedicated keyboard: a letter of the selected word, its tap and its fades.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

#include <cstdint>

namespace Engine
{
class CanvasGroup;
class RectTransform;
class Text;
} // namespace Engine

namespace VantorelLab
{

class UIButton;
struct KeyboardLetter;

/**
 * A key of the scene's fixed set. It draws one keyboard letter and hands taps to the game
 * controller. Its fades share one tween id with the popups' animations, so that a key render
 * finishes them all at once.
 */
class KeyboardLetterItem final : public Engine::Component
{
public:
    Engine::Text* KeyboardLetterText = nullptr;
    UIButton* Button = nullptr;
    Engine::Color TutorialLetterColor = Engine::Color::White();
    Engine::RectTransform* RectTransform = nullptr;
    Engine::CanvasGroup* CanvasGroup = nullptr;
    float FadeAnimationDuration = 0.3f;

    /** The letter drawn last, or none. */
    const VantorelLab::KeyboardLetter* KeyboardLetter = nullptr;
    /** Whether the key is to be shown for the current word (not removed by a hint). */
    bool IsActive = false;

    void ChangeSize(Engine::Vector2 size);
    void UpdateRender(const VantorelLab::KeyboardLetter* keyboardLetter);
    /** Bound to `Button`: hands the tap to the game controller. */
    void OnClick();
    void AnimateOnLetterPlaced();
    void AnimateOnLetterReturned();
    void AnimateOnLetterRemoved();

protected:
    void Awake() override;

private:
    static constexpr int32_t _animationId = 101;

    void FadeText(float to);

    Engine::Color _commonLetterColor = Engine::Color::White();
};

} // namespace VantorelLab
