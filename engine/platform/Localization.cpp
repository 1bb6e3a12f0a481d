// Localization.cpp
// Term tables from the packed resources, the start language and term look-up.
#include "engine/platform/Localization.h"

#include "engine/core/Log.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/platform/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine
{

// Loads one term table per text asset, picks a language among them and answers look-ups from the
// table of the current language. The tables must be loaded before the start language is chosen,
// since their names are the languages on offer. After that the tables stay as they are; only the
// current code and the record of reported misses change.
Localization::Localization(Application&)
{
    LoadTables();
    _currentLanguageCode = StartLanguage(DeviceLocale::Preferred(), LanguageCodes());
}

Localization* Localization::Current()
{
    Application* application = Application::Current();
    return application ? &application->GetService<Localization>() : nullptr;
}

void Localization::LoadTables()
{
    for (const TextAsset& asset : Resources::LoadTextAssets(ResourceFolder))
    {
        // With exceptions off, malformed text parses to a discarded value, which is no object and
        // so fails the check below.
        const auto json = nlohmann::json::parse(asset.Text, nullptr, false);
        if (!json.is_object() || !json.contains("terms") || !json["terms"].is_object())
        {
            Log::Error(fmt::format(
                "[Localization] The term table '{0}' has no \"terms\" object; the language is left out.",
                asset.Name));
            continue;
        }
        // The entry is made before any term is read, so a table with empty "terms" still offers
        // its language.
        TermTable& table = _tables[asset.Name];
        for (const auto& [term, text] : json["terms"].items())
        {
            if (text.is_string())
                table.emplace(term, text.get<std::string>());
            else
                Log::Error(
                    fmt::format("[Localization] The term '{0}' of '{1}' is not a text", term, asset.Name));
        }
    }
}

std::vector<std::string> Localization::LanguageCodes() const
{
    std::vector<std::string> codes;
    for (const auto& entry : _tables)
        codes.push_back(entry.first);
    return codes;
}

bool Localization::SetCurrentLanguage(std::string_view code)
{
    if (!_tables.contains(code))
    {
        Log::Warning(
            fmt::format("[Localization] The language '{0}' is not offered; the language stays '{1}'.", code,
                        _currentLanguageCode));
        return false;
    }
    // Choosing the current language again succeeds without raising the event.
    if (_currentLanguageCode == code)
        return true;
    // Set before the event, so that handlers asking for a translation get the new language.
    _currentLanguageCode = std::string(code);
    LanguageChanged.Invoke();
    return true;
}

std::string Localization::GetTranslation(std::string_view term, const Parameters& parameters)
{
    const auto table = _tables.find(_currentLanguageCode);
    // The fallback code is not checked against the tables, so there may be no table here; the term
    // then counts as missed.
    if (table != _tables.end())
        if (const auto found = table->second.find(term); found != table->second.end())
            return ApplyParameters(found->second, parameters);
    const std::string miss = _currentLanguageCode + " " + std::string(term);
    // `insert` reports true only for a new entry, so "de common/ok" is logged once, and again for
    // another language.
    if (_reportedMisses.insert(miss).second)
        Log::Warning(
            fmt::format("[Localization] Missing term '{0}' in language '{1}'", term, _currentLanguageCode));
    return std::string(term);
}

std::string Localization::StartLanguage(const std::vector<std::string>& preferred,
                                        const std::vector<std::string>& offered)
{
    const auto isOffered = [&](const std::string& code) {
        return std::find(offered.begin(), offered.end(), code) != offered.end();
    };
    for (const std::string& locale : preferred)
    {
        if (isOffered(locale))
            return locale;
        // Each locale is tried whole, then by its language, before the next preference: an offered
        // language of the first locale beats an exact match of the second.
        if (std::string language = DeviceLocale::LanguageOf(locale); isOffered(language))
            return language;
    }
    return FallbackLanguageCode;
}

std::string Localization::ApplyParameters(std::string text, const Parameters& parameters)
{
    for (const auto& [name, value] : parameters)
    {
        // In "{n} of {n}" with n = 12, the first replacement ends at 2 and the search from there
        // finds the second at 6.
        const std::string placeholder = "{" + name + "}";
        // Searching on after each value keeps a value holding its own placeholder from looping.
        for (size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size()))
            text.replace(at, placeholder.size(), value);
    }
    return text;
}

} // namespace Engine
