// UIRegistration.h
// Finds the rectangle that a UI component works on.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

#include <string_view>

namespace Engine
{

/**
 * \returns the component's object's rectangle; none, with an error line naming `type`, when the
 * object has a plain transform.
 */
RectTransform* RequireRect(const Component& component, std::string_view type);

} // namespace Engine
