// Selectable.cpp
// Pointer state, selection and the colour-tint transition.
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UISystem.h"

namespace Engine
{

// Pointer, selection and enable events set a few flags, and Refresh turns them, together with
// interactability, into one state for DoStateTransition, which fades the target graphic to that
// state's colour. Selection makes a round trip: Select only asks the event system, and
// _hasSelection changes when OnSelect or OnDeselect comes back. Update compares the current state
// with _shownState, so a change in a group above, which calls no setter here, still shows.
std::string ToString(SelectionState state)
{
    switch (state)
    {
    case SelectionState::Normal:
        return "Normal";
    case SelectionState::Highlighted:
        return "Highlighted";
    case SelectionState::Pressed:
        return "Pressed";
    case SelectionState::Selected:
        return "Selected";
    case SelectionState::Disabled:
        return "Disabled";
    }
    // A value outside the enum, such as 7, comes back as its number, "7".
    return std::to_string(static_cast<int32_t>(state));
}

void Selectable::SetInteractable(bool interactable)
{
    if (_interactable == interactable)
        return;
    _interactable = interactable;
    // Without this the event system would keep a control that can no longer be used as its
    // selected object.
    if (!interactable && _hasSelection)
        if (auto* ui = UISystem::Current())
            ui->GetEventSystem().SetSelectedGameObject(nullptr);
    Refresh(false);
}

bool Selectable::IsInteractable() const
{
    return _interactable && CanvasGroup::AllowsInteraction(GetTransform());
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    _targetGraphic = graphic;
    Refresh(true);
}

void Selectable::SetColors(const ColorBlock& colors)
{
    _colors = colors;
    Refresh(true);
}

// The order of the checks ranks the states, so a selected control under the pointer shows
// Selected, not Highlighted.
SelectionState Selectable::CurrentSelectionState() const
{
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (_pointerDown)
        return SelectionState::Pressed;
    if (_hasSelection)
        return SelectionState::Selected;
    if (_pointerInside)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select()
{
    if (auto* ui = UISystem::Current())
        ui->GetEventSystem().SetSelectedGameObject(&GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.Button != PointerButton::Left)
        return;
    if (IsInteractable())
        Select();
    // Recorded even when not interactable: the state stays Disabled, but turns to Pressed if
    // interaction is allowed again while the button is held.
    _pointerDown = true;
    Refresh(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData)
{
    if (eventData.Button != PointerButton::Left)
        return;
    _pointerDown = false;
    Refresh(false);
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    _pointerInside = true;
    Refresh(false);
}

void Selectable::OnPointerExit(PointerEventData&)
{
    _pointerInside = false;
    Refresh(false);
}

void Selectable::OnSelect()
{
    _hasSelection = true;
    Refresh(false);
}

void Selectable::OnDeselect()
{
    _hasSelection = false;
    Refresh(false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant)
{
    Graphic* target = TargetGraphic();
    if (!target)
        return;
    Color tint = _colors.NormalColor;
    switch (state)
    {
    case SelectionState::Normal:
        tint = _colors.NormalColor;
        break;
    case SelectionState::Highlighted:
        tint = _colors.HighlightedColor;
        break;
    case SelectionState::Pressed:
        tint = _colors.PressedColor;
        break;
    case SelectionState::Selected:
        tint = _colors.SelectedColor;
        break;
    case SelectionState::Disabled:
        tint = _colors.DisabledColor;
        break;
    }
    const float m = _colors.ColorMultiplier;
    // The multiplier scales alpha too: at 2, the default disabled tint's alpha of 0.5 becomes 1.
    target->CrossFadeColor({tint.r * m, tint.g * m, tint.b * m, tint.a * m},
                           instant ? 0 : _colors.FadeDuration);
}

void Selectable::Awake()
{
    // A graphic assigned before Awake is kept.
    if (!_targetGraphic)
        _targetGraphic = GetGameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    Refresh(true);
}

void Selectable::OnDisable()
{
    _pointerInside = false;
    _pointerDown = false;
    _hasSelection = false;
    _shownState = SelectionState::Normal;
    // Called directly, because Refresh does nothing on a component that is not active and enabled.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::Update()
{
    if (CurrentSelectionState() != _shownState)
        Refresh(false);
}

void Selectable::Refresh(bool instant)
{
    // Changes made while inactive only set fields; OnEnable shows their result without a fade.
    if (!IsActiveAndEnabled())
        return;
    _shownState = CurrentSelectionState();
    DoStateTransition(_shownState, instant);
}

} // namespace Engine
