// UIRegistration.cpp
// Finds the rectangle that a UI component works on.
#include "engine/ui/UIRegistration.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

namespace Engine
{

RectTransform* RequireRect(const Component& component, std::string_view type)
{
    auto* rect = dynamic_cast<RectTransform*>(&component.GetTransform());
    if (!rect)
        Log::Error(fmt::format("[{0}] The object '{1}' has no RectTransform; the component does nothing.",
                               type, component.GetGameObject().Name()));
    return rect;
}

} // namespace Engine
