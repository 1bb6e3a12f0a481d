// PhysicalKeyboard.cpp
// Typed letters and Backspace become taps on the keyboard's keys and the board's boxes.
#include "game/views/PhysicalKeyboard.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Culture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/level/KeyboardLetter.h"
#include "game/level/Level.h"
#include "game/level/OrdinalIgnoreCase.h"
#include "game/level/Word.h"
#include "game/rules/GameController.h"
#include "game/ui/UIButton.h"
#include "game/views/BoardLetterItem.h"
#include "game/views/DedicatedKeyboard.h"
#include "game/views/KeyboardLetterItem.h"
#include "game/views/WordBoard.h"

namespace VantorelLab
{

namespace
{

// Turns each frame's typed text into button clicks, one UTF-16 unit at a time. A letter is looked
// up among the keys as last drawn, Backspace among the selected word's placed letters, and both
// end in Tap, which raycasts the button's centre before clicking it. The level is only read here;
// changes are left to the buttons' own handlers. Input with no target, such as a letter on no free
// key, is dropped without effect.
constexpr char16_t Backspace = u'\b';

Word* SelectedWord()
{
    const GameController* game = GameController::Instance();
    if (!game || !game->CurrentLevel)
        return nullptr;
    return game->CurrentLevel->GetSelectedWord();
}

} // namespace

void PhysicalKeyboard::Update()
{
    const std::string& typed = Engine::Input::Current().InputString();
    if (!typed.empty())
        Type(typed);
}

void PhysicalKeyboard::Type(std::string_view text)
{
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
        // Requiring exactly one unit also keeps Value[0] valid for an empty value. With two A
        // keys, the first placed at index 2, a typed a skips it and taps the second.
        if (shown->PutIndex != -1 || shown->HintUsed || shown->Value.size() != 1 ||
            !OrdinalIgnoreCase::Equals(shown->Value[0], letter))
            continue;
        Tap(*key->Button);
        // One typed letter tries one key only, even if Tap found that key covered.
        return;
    }
}

void PhysicalKeyboard::TakeBackLastLetter()
{
    const Word* word = SelectedWord();
    if (!word || !Board)
        return;
    // Unplaced letters hold -1 and so never raise this. Indexes 0, 2 and -1 plus a hinted letter
    // at 3 give 2: the hinted one is passed over.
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

void PhysicalKeyboard::Tap(UIButton& button)
{
    const Engine::UISystem* ui = Engine::UISystem::Current();
    const Engine::RectTransform* rect = button.RectTransform();
    if (!ui || !rect)
        return;
    const Engine::Rect area = rect->WorldRect();
    const Engine::Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};
    const Engine::Graphic* hit = ui->Raycast(centre);
    const Engine::Transform& target = button.GetTransform();
    // The hit may be the button's own graphic or one beneath it in the hierarchy, such as a label;
    // both count as reaching the button.
    if (!hit || (&hit->GetTransform() != &target && !hit->GetTransform().IsChildOf(target)))
        return; // covered: a finger there would tap something else
    // Press and release share one point, so the click describes a tap without movement.
    Engine::PointerEventData click;
    click.Position = centre;
    click.PressPosition = centre;
    click.EligibleForClick = true;
    button.OnPointerClick(click);
}

} // namespace VantorelLab
