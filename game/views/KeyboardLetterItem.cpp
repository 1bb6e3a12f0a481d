// KeyboardLetterItem.cpp
// Drawing a key, its tap, and the fades of its letter and of the whole key.
#include "game/views/KeyboardLetterItem.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Culture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/KeyboardLetter.h"
#include "game/rules/GameController.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIImageExtensions.h"
#include "game/views/UIController.h"

namespace VantorelLab
{

// Draws a key from its letter and plays fades on request. A render has the last word: it finishes
// the running fades, then sets text, colour, visibility and alpha anew, so a fade has to be
// started after the render, which would otherwise end it at once. A tap only passes the stored
// letter on. The text's colour is read once here, so that a render can return to it after a
// tutorial highlight.
void KeyboardLetterItem::Awake()
{
    _commonLetterColor = KeyboardLetterText->GetColor();
}

void KeyboardLetterItem::ChangeSize(Engine::Vector2 size)
{
    RectTransform->SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, size.x);
    RectTransform->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, size.y);
}

void KeyboardLetterItem::UpdateRender(const VantorelLab::KeyboardLetter* keyboardLetter)
{
    // Comes before the setters: a fade finished after them would write its end alpha over theirs.
    Engine::Tweens::Complete(_animationId, true);
    KeyboardLetter = keyboardLetter;
    const bool onKeyboard = keyboardLetter->PutIndex == -1;
    Button->SetInteractable(onKeyboard && !keyboardLetter->HintUsed);
    KeyboardLetterText->SetText(
        keyboardLetter->RemovedByHint() ? "" : Engine::Culture::ToUtf8(keyboardLetter->Value));
    KeyboardLetterText->SetColor(keyboardLetter->HighlightedByTutorial ? TutorialLetterColor
                                                                       : _commonLetterColor);
    // A key whose letter stands on the board stays in its place as an empty key.
    KeyboardLetterText->GetGameObject().SetActive(onKeyboard);
    // Undoes AnimateOnLetterRemoved, which leaves the whole key's group at 0.
    CanvasGroup->SetAlpha(1);
}

void KeyboardLetterItem::OnClick()
{
    if (UIController* ui = UIController::Instance())
        ui->UpdateInactivityTimer();
    GameController* game = GameController::Instance();
    if (!game || !KeyboardLetter)
        return;
    game->OnKeyboardLetterClick(*KeyboardLetter);
}

void KeyboardLetterItem::FadeText(float to)
{
    Engine::Text* text = KeyboardLetterText;
    Engine::Tweens::To<float>(
        *text, [text] { return text->GetColor().a; },
        [text](float alpha) { UIImageExtensions::SetAlpha(*text, alpha); }, to, FadeAnimationDuration)
        .SetId(_animationId);
}

// Rendering a placed letter hides its text, so it is shown again for the fade; it ends active but
// transparent until the next render.
void KeyboardLetterItem::AnimateOnLetterPlaced()
{
    KeyboardLetterText->GetGameObject().SetActive(true);
    FadeText(0);
}

// The alpha drops to 0 before the text is shown, so the letter does not flash at full strength
// first.
void KeyboardLetterItem::AnimateOnLetterReturned()
{
    UIImageExtensions::SetAlpha(*KeyboardLetterText, 0);
    KeyboardLetterText->GetGameObject().SetActive(true);
    FadeText(1);
}

void KeyboardLetterItem::AnimateOnLetterRemoved()
{
    GetGameObject().SetActive(true);
    Engine::CanvasGroup* group = CanvasGroup;
    Engine::Tweens::To<float>(
        *group, [group] { return group->Alpha(); }, [group](float alpha) { group->SetAlpha(alpha); }, 0,
        FadeAnimationDuration)
        .SetId(_animationId);
}

} // namespace VantorelLab
