// CanvasGroup.h
// Opacity, interactivity and raycast blocking for a UI object and everything below it.
#pragma once

#include "engine/core/Component.h"

namespace Engine
{

/**
 * A group over a UI subtree: its alpha multiplies the alpha of every graphic below it (and the
 * alphas of nested groups multiply); when not interactable, buttons below it do not react; when it
 * does not block raycasts, the graphics below it are not hit by pointers. Must sit on an object
 * with a `RectTransform`.
 */
class CanvasGroup final : public Component
{
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    /** Whether every enabled group at or above `transform` is interactable. */
    static bool AllowsInteraction(const Transform& transform);
    /**
     * Whether every enabled group at or above `transform` blocks raycasts, as they are now: a
     * group blocked in a click handler stops the next tap of the same frame.
     */
    static bool AllowsRaycasts(const Transform& transform);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool EveryGroupAllows(const Transform& transform, bool CanvasGroup::*flag);

    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

} // namespace Engine
