// Selectable.h
// The base of interactive controls: interactable flag, pointer state and colour-tint transitions.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

#include <cstdint>
#include <string>

namespace Engine
{

class Graphic;

/** The visual state of a control. */
enum class SelectionState : int32_t
{
    Normal = 0,
    Highlighted = 1,
    Pressed = 2,
    Selected = 3,
    Disabled = 4
};

std::string ToString(SelectionState state);

/** The tint of each state and how long a change of state fades. */
struct ColorBlock
{
    Color NormalColor{1, 1, 1, 1};
    Color HighlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color PressedColor{0.78f, 0.78f, 0.78f, 1};
    Color SelectedColor{0.96f, 0.96f, 0.96f, 1};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /** Multiplies every tint. */
    float ColorMultiplier = 1;
    /** Seconds of game time a change of tint takes. */
    float FadeDuration = 0.1f;
};

/**
 * An interactive control. Its state follows the pointer (over it: highlighted; pressed with the
 * primary button: pressed), the selection (the last control pressed stays selected until
 * something else is pressed) and whether it is interactable (its own flag and every group above
 * it). Each change of state calls `DoStateTransition`, which by default tints the target graphic
 * (by default the graphic on the same object) with the state's colour.
 */
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler
{
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    /** The own flag and every group above it allow interaction. */
    bool IsInteractable() const;
    /** The graphic the state transitions tint, or none. */
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    SelectionState CurrentSelectionState() const;
    /** Makes this control the event system's selected object. */
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    /** Shows `state`; `instant` skips the fade. Derived controls extend it, calling this first. */
    virtual void DoStateTransition(SelectionState state, bool instant);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /** Follows changes of the groups above it. Derived controls that override it call this too. */
    void Update() override;

private:
    void Refresh(bool instant);

    bool _interactable = true;
    WeakRef<Graphic> _targetGraphic;
    ColorBlock _colors;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _hasSelection = false;
    SelectionState _shownState = SelectionState::Normal;
};

} // namespace Engine
