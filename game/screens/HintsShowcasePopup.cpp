// HintsShowcasePopup.cpp
// Lifting the presented buttons, their pointers, and putting everything back.
#include "game/screens/HintsShowcasePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Localize.h"
#include "game/level/Level.h"
#include "game/rules/GameController.h"
#include "game/rules/TutorialController.h"
#include "game/screens/sounds.h"

#include <array>

namespace VantorelLab
{

// Lends two hint buttons to the popup for as long as it is up. OnShowing picks the pair and the
// matching text; Showcase notes each button's parent, moves the button under the popup and puts a
// pointer on it. OnHiding works from the two containers Showcase filled: it destroys the pointers,
// gives the buttons back and only then advances the tutorial.
void HintsShowcasePopup::OnShowing(const PopupData&)
{
    const GameController* game = GameController::Instance();
    // The tutorial level teaches the first two; the later showcase the two it held back.
    const bool tutorial = game && game->CurrentLevel && game->CurrentLevel->IsTutorial();
    const std::array<Engine::Transform*, 2> items =
        tutorial ? std::array{ShuffleTransform, RevealLetterTransform}
                 : std::array{RemoveLetterTransform, RevealWordTransform};
    Text->SetTerm(tutorial ? "tutorial/use-hints" : "tutorial/use-advanced-hints");
    for (Engine::Transform* item : items)
        if (item)
            Showcase(*item);
}

void HintsShowcasePopup::Showcase(Engine::Transform& item)
{
    // Keeps the entry already there, so a button presented again still returns to the parent it
    // had the first time, not to one it was lent to since.
    _showcasedItemsParents.try_emplace(&item, item.Parent());
    item.SetParent(&GetTransform(), true);
    Engine::GameObject* pointer = Engine::Templates::Instantiate(PointerTemplate, &GetTransform());
    if (!pointer)
        return; // the template is missing: the button is presented without its pointer
    pointer->GetTransform().SetPosition(item.Position());
    pointer->SetActive(true);
    _instantiatedPointers.push_back(pointer);
}

void HintsShowcasePopup::OnClose()
{
    PlayTap();
    Hide();
}

void HintsShowcasePopup::OnHiding()
{
    Popup::OnHiding();
    while (!_instantiatedPointers.empty())
    {
        Engine::GameObject* pointer = _instantiatedPointers.back();
        _instantiatedPointers.pop_back();
        pointer->GetScene().Destroy(*pointer);
    }
    for (const auto& [item, parent] : _showcasedItemsParents)
        item->SetParent(parent, true);
    // Comes last, so that whatever the next stage does finds the buttons back under their own
    // parents.
    if (TutorialController* tutorial = TutorialController::Instance())
        tutorial->AdvanceStage();
}

} // namespace VantorelLab
