// LocalizeParameters.h
// The named parameters that fill the term of the Localize on the same object.
#pragma once

#include "engine/core/Component.h"
#include "engine/platform/Localization.h"

#include <string>
#include <string_view>

namespace Engine
{

/**
 * Holds named parameters (`value` for "Level {value}") for the `Localize` of its object; setting
 * one shows the term again with it.
 * \sa Localize
 */
class LocalizeParameters final : public Component
{
public:
    /** Sets the parameter `name` and refreshes the object's localized text. */
    void SetParameterValue(const std::string& name, std::string value);
    /** \returns the parameter's value, or empty when it is not set. */
    std::string GetParameterValue(std::string_view name) const;
    const Localization::Parameters& Values() const { return _values; }

private:
    Localization::Parameters _values;
};

} // namespace Engine
