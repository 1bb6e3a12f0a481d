// Localize.h
// Binds the text of its object to a term of the localization package.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>

namespace Engine
{

class Localization;

/**
 * Shows the term `Term()` in the current language in the `Text` of its object, filled with the
 * parameters of a `LocalizeParameters` on the same object. The text follows every change of
 * language, term or parameter while the component is enabled, and catches up when enabled. An
 * empty term leaves the text alone, so code may set the text itself.
 * \sa Localization, LocalizeParameters
 */
class Localize final : public Component
{
public:
    const std::string& Term() const { return _term; }
    /** Binds the text to `term` (empty: unbinds it, leaving the text as it is) and shows it. */
    void SetTerm(std::string term);
    /** Shows the term again in the current language with the current parameters. */
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _term;
    Localization* _localization = nullptr;
    Event<>::Token _languageChanged = 0;
};

} // namespace Engine
