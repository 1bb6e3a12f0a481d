// BoardLetterItem.cpp
// Drawing a box from its word's state, its tap, and its four animations.
#include "game/views/BoardLetterItem.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Culture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/Level.h"
#include "game/rules/GameController.h"
#include "game/rules/GameSettings.h"
#include "game/rules/TutorialController.h"
#include "game/ui/RoutineUtils.h"
#include "game/ui/TransformExtensions.h"
#include "game/ui/UIButton.h"
#include "game/views/UIController.h"

#include <cmath>
#include <numbers>

namespace VantorelLab
{

// Draws one box of the word board, passes its taps on and plays its animations. Level, Word and
// Index must be set before UpdateRender, which picks the text, font size and background from them
// and keeps the given letter for OnClick to hand to the game controller. Most motion is applied to
// the inner container, and each redraw puts that container back at its origin, the background back
// to white and the opacity back to its normal value. Lengths and font size follow the box's width
// relative to BaseLetterSize, so the box is sized first and drawn afterwards.
void BoardLetterItem::ChangeSize(Engine::Vector2 size)
{
    RectTransform->SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, size.x);
    RectTransform->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, size.y);
}

bool BoardLetterItem::IsInteractable() const
{
    // While the tutorial asks for the first letter to be taken back, nothing else may be tapped.
    if (!Level->IsTutorial())
        return true;
    const TutorialController* tutorial = TutorialController::Instance();
    // A tutorial level without a tutorial controller, or in another stage, leaves each box open to
    // taps.
    if (!tutorial || tutorial->Stage != TutorialStage::TapToRemove)
        return true;
    return Word->Index == 0 && Index == 0;
}

void BoardLetterItem::UpdateRender(const KeyboardLetter* keyboardLetter, const BoardWordState& word)
{
    UIContainer->SetAnchoredPosition({0, 0});
    const bool interactable = IsInteractable();
    Button->SetInteractable(interactable);
    CanvasGroup->SetAlpha(interactable ? 1 : DisabledAlpha);
    BackgroundImage->SetColor(Engine::Color::White());
    // With the default settings, a box 80 wide gets 64 * 0.8 = 51.2, cut to 51. The width is read
    // now, so a later ChangeSize needs another redraw.
    LetterText->SetFontSize(
        static_cast<int>(BaseFontSize * (RectTransform->GetRect().width / BaseLetterSize)));

    // Index must lie within the word's value; it is not checked here.
    const char16_t character = Word->Value[static_cast<size_t>(Index)];
    const bool special = GameSettings::IsSpecialChar(character);
    const bool space = character == u' ';
    // This can only clear the flag. Once a space has cleared it, the next layout has to set it
    // again.
    IsActive = IsActive && !space;
    // Hidden first, so that each early exit leaves it hidden; only the last step of ShowBackground
    // can show it again.
    CurrentLetterIcon->SetActive(false);
    // Stored before the exit for a space, so a tap never passes on a letter from an earlier draw.
    _keyboardLetter = keyboardLetter;
    if (space)
        return;

    // A letter that was put here comes first. Without one, a special character shows itself and
    // any other position stays blank, which keeps the answer hidden.
    if (keyboardLetter)
        LetterText->SetText(Engine::Culture::ToUtf8(keyboardLetter->Value));
    else
        LetterText->SetText(special ? Engine::Culture::ToUtf8(std::u16string_view(&character, 1)) : "");
    ShowBackground(keyboardLetter, word, special, interactable);
}

void BoardLetterItem::ShowBackground(const KeyboardLetter* keyboardLetter, const BoardWordState& word,
                                     bool special, bool interactable)
{
    // The order of the tests is the priority: solved beats unselected, and both beat the hinted
    // look. A hinted letter in an unselected word thus has the common background.
    if (word.Solved)
    {
        BackgroundImage->SetSprite(SolvedBackground);
        return;
    }
    if (!Word->IsSelected)
    {
        BackgroundImage->SetSprite(CommonBackground);
        return;
    }
    if (special || (keyboardLetter && keyboardLetter->HintUsed))
    {
        BackgroundImage->SetSprite(HintedBackground);
        return;
    }
    BackgroundImage->SetSprite(SelectedBackground);
    // The marker needs a selected, unsolved word and an empty box at the next position. A
    // CurrentLetterIndex of -1 matches no box, so a full word shows no marker.
    CurrentLetterIcon->SetActive(!keyboardLetter && Index == word.CurrentLetterIndex && interactable);
}

void BoardLetterItem::OnClick()
{
    if (UIController* ui = UIController::Instance())
        ui->UpdateInactivityTimer();
    GameController* game = GameController::Instance();
    // A box beyond the level has no word, so its tap only restarts the inactivity timer. An empty
    // box does pass on its tap, with a null letter.
    if (!game || !Word)
        return;
    game->OnBoardLetterClicked(*Word, _keyboardLetter);
}

void BoardLetterItem::AnimateFilled()
{
    // Two yoyo loops go up to FilledScale and back, so the box ends at the scale it started from,
    // after 2 * 0.15 = 0.3 seconds by default.
    Engine::Tweens::Scale(*UIContainer, {FilledScale, FilledScale, FilledScale}, FilledDuration)
        .SetLoops(2, Engine::LoopType::Yoyo);
}

void BoardLetterItem::AnimateRevealed()
{
    // Hidden at once and not when the sequence starts moving, or the letter would be seen during
    // the initial delay.
    CanvasGroup->SetAlpha(0);
    Engine::CanvasGroup* group = CanvasGroup;
    Engine::Sequence sequence = Engine::Tweens::Sequence(*this);
    sequence.Insert(
        RevealedInitialDelay,
        Engine::Tweens::Scale(*UIContainer, {RevealedScale, RevealedScale, RevealedScale}, RevealedDuration)
            .SetLoops(2, Engine::LoopType::Yoyo));
    // Starts together with the scaling. By default the box is fully visible at 0.3 + 0.2 = 0.5
    // seconds, when it is largest, and back at its size at 0.7.
    sequence.Insert(RevealedInitialDelay,
                    Engine::Tweens::To<float>(
                        *group, [group] { return group->Alpha(); },
                        [group](float alpha) { group->SetAlpha(alpha); }, 1, RevealedDuration));
}

void BoardLetterItem::AnimateWrong()
{
    Engine::Image* background = BackgroundImage;
    const VantorelLab::Word* word = Word;
    // The loop count must be odd for the tint to last: seven yoyo loops end on WrongColor, while
    // an even number would end on the starting colour. The word is captured at the start, so the
    // check at the end concerns the word that was wrong even if the box has since been given
    // another.
    Engine::Tweens::To<Engine::Color>(
        *background, [background] { return background->GetColor(); },
        [background](Engine::Color color) { background->SetColor(color); }, WrongColor, WrongDuration)
        .SetLoops(WrongAnimationLoops, Engine::LoopType::Yoyo)
        .OnComplete([background, word] {
            // A full wrong word keeps the tint until a letter is taken back or the word is left.
            if (!word->IsSelected || word->CanPutLetters())
                background->SetColor(Engine::Color::White());
        });
    // Every box of the row shakes alike, so the row shakes as one: three swings that die away, back
    // at the box's own place.
    Engine::RectTransform* container = UIContainer;
    // Scaled with the box: at half of BaseLetterSize a shake of 12 becomes 6.
    const float swing = WrongShakeDeltaX * (RectTransform->GetRect().width / BaseLetterSize);
    const auto setX = [container](float x) {
        container->SetAnchoredPosition({x, container->AnchoredPosition().y});
    };
    // As t goes from 0 to 1 the sine makes three full turns while 1 - t shrinks them. With a swing
    // of 12 the peaks to the right are 11, 7 and 3, at t = 1/12, 5/12 and 9/12. Linear easing
    // keeps the turns equally long.
    Engine::Tweens::To<float>(
        container->GetGameObject(), [] { return 0.0f; },
        [setX, swing](float t) { setX(swing * (1 - t) * std::sin(t * 6 * std::numbers::pi_v<float>)); }, 1,
        WrongShakeDuration)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([setX] { setX(0); });
}

void BoardLetterItem::AnimateSolved(bool solvedUsingHint)
{
    const float height = SolvedAnimationDeltaY * (RectTransform->GetRect().width / BaseLetterSize);
    // Each box starts a little after the one before it, so the hop runs along the word as a wave:
    // by default the box with Index 5 waits 1 + 5 * 0.04 = 1.2 seconds.
    const float delay = (solvedUsingHint ? SolvedAnimationHintInitialDelay : SolvedAnimationInitialDelay) +
                        SolvedAnimationLetterDelay * static_cast<float>(Index);
    Engine::RectTransform* container = UIContainer;
    // Copied now, so the delayed hop uses the settings of the moment it was scheduled.
    const float duration = SolvedAnimationDuration;
    const int32_t loops = SolvedAnimationLoops;
    RoutineUtils::Schedule(
        *this,
        [container, height, duration, loops] {
            Engine::Tweens::To<float>(
                container->GetGameObject(), [container] { return container->AnchoredPosition().y; },
                [container](float y) { TransformExtensions::SetAnchoredPositionY(*container, y); }, height,
                duration)
                .SetLoops(loops, Engine::LoopType::Yoyo)
                .OnComplete([container] {
                    // Sets the container back to its origin on both axes, so the box ends in place
                    // even when an odd loop count leaves it raised.
                    container->SetAnchoredPosition({0, 0});
                });
        },
        delay);
}

} // namespace VantorelLab
