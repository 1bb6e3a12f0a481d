// Localize.cpp
// Showing a term in the object's text, again whenever the language changes.
#include "engine/ui/Localize.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/ui/LocalizeParameters.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace Engine
{

// Shows a translated term in the text on the same object. Enabling takes the current localization,
// subscribes to its language changes and refreshes; SetTerm refreshes too. While disabled there is
// no localization, so a new term is only stored until the next enable.
void Localize::SetTerm(std::string term)
{
    _term = std::move(term);
    Refresh();
}

void Localize::Refresh()
{
    if (_term.empty() || !_localization)
        return;
    Text* text = GetGameObject().GetComponent<Text>();
    if (!text)
    {
        Log::Warning(fmt::format("[Localize] '{0}' has no text to show the term '{1}'",
                                 GetGameObject().Name(), _term));
        return;
    }
    // Parameters are optional; without them the term is translated with an empty set.
    const auto* parameters = GetGameObject().GetComponent<LocalizeParameters>();
    text->SetText(
        _localization->GetTranslation(_term, parameters ? parameters->Values() : Localization::Parameters{}));
}

void Localize::OnEnable()
{
    _localization = Localization::Current();
    if (!_localization)
        return;
    _languageChanged = _localization->LanguageChanged.Subscribe([this] { Refresh(); });
    // The language or the term may have changed while this was disabled.
    Refresh();
}

void Localize::OnDisable()
{
    // Without this the subscription would go on calling Refresh through a captured pointer to this
    // component.
    if (_localization)
        _localization->LanguageChanged.Unsubscribe(_languageChanged);
    _localization = nullptr;
}

} // namespace Engine
