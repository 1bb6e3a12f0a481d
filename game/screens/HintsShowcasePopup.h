// HintsShowcasePopup.h
// Presents two of the game screen's hint buttons above the dimming, each with a pointer.
#pragma once

#include "game/ui/Popup.h"

#include <map>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class Localize;
class Transform;
} // namespace Engine

namespace VantorelLab
{

/**
 * Lifts the buttons it presents under itself while it shows, so that they draw above its
 * background and stay tappable; every hide, however it comes, puts them back and moves the
 * tutorial on.
 */
class HintsShowcasePopup final : public Popup
{
public:
    Engine::Transform* ShuffleTransform = nullptr;
    Engine::Transform* RevealLetterTransform = nullptr;
    Engine::Transform* RemoveLetterTransform = nullptr;
    Engine::Transform* RevealWordTransform = nullptr;
    /** The template name of the pointer drawn over each presented button. */
    std::string PointerTemplate;
    Engine::Localize* Text = nullptr;

    PopupNames Id() const override { return PopupNames::HintsShowcase; }
    void OnShowing(const PopupData& inData) override;
    void OnHiding() override;
    void OnBackgroundClicked() override { OnClose(); }

    void OnClose();

private:
    void Showcase(Engine::Transform& item);

    // Each presented button's parent before its first showcase; kept for the popup's life.
    std::map<Engine::Transform*, Engine::Transform*> _showcasedItemsParents;
    std::vector<Engine::GameObject*> _instantiatedPointers;
};

} // namespace VantorelLab
