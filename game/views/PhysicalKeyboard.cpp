// PhysicalKeyboard.cpp
// Typed letters and Backspace become taps on the keyboard's keys and the board's boxes.
#include "game/views/PhysicalKeyboard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Culture.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/level/KeyboardLetter.h"
#include "game/level/Level.h"
#include "game/level/LevelProgress.h"
#include "game/level/OrdinalIgnoreCase.h"
#include "game/level/Word.h"
#include "game/rules/GameController.h"
#include "game/rules/TutorialController.h"
#include "game/ui/ReturnKeyButton.h"
#include "game/ui/UIButton.h"
#include "game/views/BoardLetterItem.h"
#include "game/views/DedicatedKeyboard.h"
#include "game/views/KeyboardLetterItem.h"
#include "game/views/WordBoard.h"

namespace VantorelLab
{

namespace
{

constexpr char16_t Backspace = u'\b';

// Null without a game controller or a current level; otherwise whatever the level reports, which
// callers must also expect to be null.
Word* SelectedWord()
{
    const GameController* game = GameController::Instance();
    if (!game || !game->CurrentLevel)
        return nullptr;
    return game->CurrentLevel->GetSelectedWord();
}

// True only between the stages None and Completed; without a controller no tutorial counts as
// running. `Exists` is asked before `Instance` is called.
bool InTutorialStage()
{
    const TutorialController* tutorial =
        TutorialController::Exists() ? TutorialController::Instance() : nullptr;
    return tutorial && tutorial->Stage != TutorialStage::None && tutorial->Stage != TutorialStage::Completed;
}

} // namespace

void PhysicalKeyboard::Update()
{
    const Engine::Input& input = Engine::Input::Current();
    // Typed text goes before key presses, so letters and a Tab of one frame are taken in that
    // order whichever was struck first. Backspace arrives inside the text, not as a key.
    if (!input.InputString().empty())
        Type(input.InputString());
    for (const Engine::KeyCode key : input.KeysDown())
        Press(key);
}

void PhysicalKeyboard::Press(Engine::KeyCode key)
{
    using Engine::KeyCode;
    switch (key)
    {
    case KeyCode::Tab:
    case KeyCode::Down:
    case KeyCode::Right:
        SelectNextWord(1);
        return;
    case KeyCode::BackTab:
    case KeyCode::Up:
    case KeyCode::Left:
        SelectNextWord(-1);
        return;
    case KeyCode::Return:
        PressReturnButton();
        return;
    case KeyCode::Digit1:
    case KeyCode::Digit2:
    case KeyCode::Digit3:
    case KeyCode::Digit4:
    {
        // The subtraction needs Digit1 to Digit4 to be consecutive in `KeyCode`: Digit3 gives
        // index 2, the third button. A digit beyond the end of `RowButtons`, or one whose entry is
        // null, does nothing.
        const auto index = static_cast<size_t>(key) - static_cast<size_t>(KeyCode::Digit1);
        if (index < RowButtons.size() && RowButtons[index])
            Tap(*RowButtons[index]);
        return;
    }
    }
}

void PhysicalKeyboard::SelectNextWord(int step)
{
    GameController* game = GameController::Instance();
    LevelProgress* progress = game && game->CurrentLevel ? game->CurrentLevel->CurrentProgress() : nullptr;
    if (!progress || !Board || InTutorialStage())
        return;
    const auto count = static_cast<int>(progress->Words.size());
    const Word* selected = game->CurrentLevel->GetSelectedWord();
    // The pointer difference is an index only because the selected word is an element of this same
    // `Words`. With no selection the start lies just outside the range: -1 going forward makes
    // word 0 the first candidate, and 0 going back makes it the last word.
    const int from = selected ? static_cast<int>(selected - progress->Words.data()) : (step > 0 ? -1 : 0);
    for (int offset = 1; offset <= count; ++offset)
    {
        // Adding `count` before the second remainder lifts a negative result back into range. With
        // 5 words, going back from word 0 gives -1, then 4; going forward from word 4 gives 5,
        // then 0. With no words the loop never runs, so nothing is divided by zero.
        const Word& word =
            progress->Words[static_cast<size_t>(((from + step * offset) % count + count) % count)];
        if (word.IsSolved() || word.IsSelected)
            continue;
        // Any box of a word that is not selected selects it, as a finger's tap does.
        BoardLetterItem* box = Board->GetLetter(word.Index, 0);
        // The search ends at the first unsolved word even when its box is hidden or the tap does
        // not get through; it does not go on to a later word.
        if (box && box->Button && box->GetGameObject().ActiveInHierarchy())
            Tap(*box->Button);
        return;
    }
}

void PhysicalKeyboard::PressReturnButton()
{
    // Several of these buttons may exist in the scene at once. Those a tap does not reach are
    // passed over, and the first one that takes the tap ends the search, so one Return presses at
    // most one button.
    for (ReturnKeyButton* target : GetScene().FindObjectsOfType<ReturnKeyButton>())
        if (auto* button = target->GetGameObject().GetComponent<UIButton>(); button && Tap(*button))
            return;
}

void PhysicalKeyboard::Type(std::string_view text)
{
    // Works on UTF-16 units, one tap attempt per unit, in the order typed.
    for (const char16_t unit : Engine::Culture::ToUtf16(text))
    {
        if (unit == Backspace)
            TakeBackLastLetter();
        else
            TypeLetter(unit);
    }
}

void PhysicalKeyboard::TypeLetter(char16_t letter)
{
    if (!Keyboard)
        return;
    // The keys list the keyboard's slots in order, so the first match is the first key shown.
    for (KeyboardLetterItem* key : Keyboard->KeyboardLetterItems)
    {
        const KeyboardLetter* shown = key->KeyboardLetter;
        if (!key->GetGameObject().ActiveInHierarchy() || !key->IsActive || !shown || !key->Button)
            continue;
        // A `PutIndex` of -1 marks a letter still on the keyboard. With two equal letters the
        // first is skipped once placed, so typing it again reaches the second.
        if (shown->PutIndex != -1 || shown->HintUsed || shown->Value.size() != 1 ||
            !OrdinalIgnoreCase::Equals(shown->Value[0], letter))
            continue;
        // The result of the tap is ignored on purpose of order: one typed letter tries one key,
        // and a blocked tap does not pass on to the next equal key.
        Tap(*key->Button);
        return;
    }
}

void PhysicalKeyboard::TakeBackLastLetter()
{
    const Word* word = SelectedWord();
    if (!word || !Board)
        return;
    // Starting at -1, the value of an unplaced letter, keeps unplaced letters from winning. With
    // typed letters at 0 and 1 and a hinted one at 2, the result is 1.
    int32_t lastTyped = -1;
    for (const KeyboardLetter& key : word->KeyboardLetters)
        if (!key.HintUsed && key.PutIndex > lastTyped)
            lastTyped = key.PutIndex;
    if (lastTyped < 0)
        return; // nothing typed in this word
    BoardLetterItem* box = Board->GetLetter(word->Index, lastTyped);
    if (box && box->Button && box->GetGameObject().ActiveInHierarchy())
        Tap(*box->Button);
}

bool PhysicalKeyboard::Tap(UIButton& button)
{
    const Engine::RectTransform* rect = button.RectTransform();
    if (!rect)
        return false;
    // The tap point is the middle of the button's world rectangle: x 100 and width 40 give 120.
    // Every press in this class ends here, so the check that a finger could reach the button is
    // made in one place.
    const Engine::Rect area = rect->WorldRect();
    return button.TapAt({area.x + area.width / 2, area.y + area.height / 2});
}

} // namespace VantorelLab
