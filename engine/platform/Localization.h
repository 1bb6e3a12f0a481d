// Localization.h
// The localization package: term tables per language, the current language, terms with parameters.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/Event.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/**
 * The languages the game offers and their terms, read from the packed term tables
 * "Localization/<code>.json" (`{"terms": {"common/ok": "OK"}}`): a language is offered when its
 * table is there. The start language is the first of the device's preferred languages that is
 * offered, else "en". A term's text may name parameters, written `{value}`.
 * \sa Localize, LocalizeParameters, DeviceLocale
 */
class Localization final : public IApplicationService
{
public:
    /** Named parameters of a term: name → value. */
    using Parameters = std::map<std::string, std::string, std::less<>>;

    /** The folder of the term tables among the packed resources. */
    static constexpr const char* ResourceFolder = "Localization";
    /** The language when the device prefers none that is offered. */
    static constexpr const char* FallbackLanguageCode = "en";

    explicit Localization(Application& application);

    /** The running application's package, or none when no application runs. */
    static Localization* Current();

    const std::string& CurrentLanguageCode() const { return _currentLanguageCode; }
    /** The codes of the languages offered, sorted. */
    std::vector<std::string> LanguageCodes() const;
    /**
     * Makes `code` the current language; every bound text shows it at once. A code that is not
     * offered is logged as a warning and changes nothing.
     * \returns whether the language is now `code`.
     */
    bool SetCurrentLanguage(std::string_view code);

    /**
     * \returns the text of `term` in the current language with every `{name}` of `parameters`
     *          replaced by its value; a missing term gives the term's key, with a warning the
     *          first time it is missed in a language.
     */
    std::string GetTranslation(std::string_view term, const Parameters& parameters = {});

    /**
     * \returns the first of `preferred` ("es-ES", "de") whose code or language is among
     *          `offered`, else "en".
     */
    static std::string StartLanguage(const std::vector<std::string>& preferred,
                                     const std::vector<std::string>& offered);
    /** \returns `text` with every `{name}` of `parameters` replaced by its value; other braces stay. */
    static std::string ApplyParameters(std::string text, const Parameters& parameters);

    /** Raised after the current language changed. */
    Event<> LanguageChanged;

private:
    using TermTable = std::map<std::string, std::string, std::less<>>;

    void LoadTables();

    std::map<std::string, TermTable, std::less<>> _tables;
    std::string _currentLanguageCode = FallbackLanguageCode;
    // "<code> <term>" of every miss already reported, so each is reported once.
    std::set<std::string, std::less<>> _reportedMisses;
};

} // namespace Engine
