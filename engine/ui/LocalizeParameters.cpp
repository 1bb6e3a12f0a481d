// LocalizeParameters.cpp
// Named parameters of a localized text.
#include "engine/ui/LocalizeParameters.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Localize.h"

namespace Engine
{

// Keeps named text values and, after each write, refreshes the Localize on the same object if it
// is active and enabled; a disabled one catches up when enabled.
void LocalizeParameters::SetParameterValue(const std::string& name, std::string value)
{
    _values[name] = std::move(value);
    if (auto* localize = GetGameObject().GetComponent<Localize>(); localize && localize->IsActiveAndEnabled())
        localize->Refresh();
}

std::string LocalizeParameters::GetParameterValue(std::string_view name) const
{
    // A name never set reads like one set to empty text.
    const auto found = _values.find(name);
    return found == _values.end() ? std::string() : found->second;
}

} // namespace Engine
