// RectMask2D.cpp
// Mask registration.
#include "engine/ui/RectMask2D.h"

#include "engine/ui/UIRegistration.h"

namespace Engine
{

// Enabling stores this mask in its object's rectangle, and disabling clears that pointer only
// while it still names this mask.
void RectMask2D::OnEnable()
{
    if (auto* rect = RequireRect(*this, "RectMask2D"))
        rect->_mask = this;
}

void RectMask2D::OnDisable()
{
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (rect && rect->_mask == this)
        rect->_mask = nullptr;
}

} // namespace Engine
