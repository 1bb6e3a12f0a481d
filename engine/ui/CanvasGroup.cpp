// CanvasGroup.cpp
// Group registration and the interactivity of a subtree.
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIRegistration.h"

namespace Engine
{

bool CanvasGroup::AllowsInteraction(const Transform& transform)
{
    return EveryGroupAllows(transform, &CanvasGroup::_interactable);
}

bool CanvasGroup::AllowsRaycasts(const Transform& transform)
{
    return EveryGroupAllows(transform, &CanvasGroup::_blocksRaycasts);
}

// Walks from the object itself up to the root and stops at the first group whose flag is off.
// Nothing is cached, so a changed flag or parent counts from the next call.
bool CanvasGroup::EveryGroupAllows(const Transform& transform, bool CanvasGroup::*flag)
{
    for (const Transform* at = &transform; at; at = at->Parent())
    {
        const auto* rect = dynamic_cast<const RectTransform*>(at);
        if (rect && rect->_group && !(rect->_group->*flag))
            return false;
    }
    return true;
}

void CanvasGroup::OnEnable()
{
    // Only an enabled group is stored on its rectangle, so the walk upwards needs no component
    // search or enabled check.
    if (auto* rect = RequireRect(*this, "CanvasGroup"))
        rect->_group = this;
}

void CanvasGroup::OnDisable()
{
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    // Another group on the same object may have taken the place since; that one must stay.
    if (rect && rect->_group == this)
        rect->_group = nullptr;
}

} // namespace Engine
