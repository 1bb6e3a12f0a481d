// SystemLanguage.cpp
// Names of the system languages and their ISO 639-1 codes.
#include "engine/platform/SystemLanguage.h"

#include <array>
#include <utility>

namespace Engine
{

namespace
{

// Maps two-letter language codes to `SystemLanguage` values and turns those values into text. The
// code lookup scans this constant table, while the names come from a separate switch, so a new
// language needs an entry in both. Several codes may share one value: "no", "nb" and "nn" all give
// `Norwegian`, so a code cannot be recovered from its language. The array's size must match its
// entries: a larger size would compile and leave trailing entries with an empty code, which an
// empty argument would then match.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 31> LanguagesByCode = {{
    {"en", SystemLanguage::English},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"es", SystemLanguage::Spanish},
    {"it", SystemLanguage::Italian},       {"nl", SystemLanguage::Dutch},
    {"pt", SystemLanguage::Portuguese},    {"pl", SystemLanguage::Polish},
    {"el", SystemLanguage::Greek},         {"hu", SystemLanguage::Hungarian},
    {"bg", SystemLanguage::Bulgarian},     {"ro", SystemLanguage::Romanian},
    {"cs", SystemLanguage::Czech},         {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sh", SystemLanguage::SerboCroatian}, {"ja", SystemLanguage::Japanese},
    {"ru", SystemLanguage::Russian},       {"uk", SystemLanguage::Ukrainian},
    {"tr", SystemLanguage::Turkish},       {"sv", SystemLanguage::Swedish},
    {"da", SystemLanguage::Danish},        {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"fi", SystemLanguage::Finnish},       {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"zh", SystemLanguage::Chinese},
    {"ko", SystemLanguage::Korean},
}};

} // namespace

// Needs no table and never fails: a value without a case still gets a text, its number.
std::string ToString(SystemLanguage language)
{
    // Without a `default` label, compilers that check switches over enums can warn when an
    // enumerator has no case.
    switch (language)
    {
    case SystemLanguage::Unknown:
        return "Unknown";
    case SystemLanguage::English:
        return "English";
    case SystemLanguage::French:
        return "French";
    case SystemLanguage::German:
        return "German";
    case SystemLanguage::Spanish:
        return "Spanish";
    case SystemLanguage::Italian:
        return "Italian";
    case SystemLanguage::Dutch:
        return "Dutch";
    case SystemLanguage::Portuguese:
        return "Portuguese";
    case SystemLanguage::Polish:
        return "Polish";
    case SystemLanguage::Greek:
        return "Greek";
    case SystemLanguage::Hungarian:
        return "Hungarian";
    case SystemLanguage::Bulgarian:
        return "Bulgarian";
    case SystemLanguage::Romanian:
        return "Romanian";
    case SystemLanguage::Czech:
        return "Czech";
    // One word without a space or hyphen; "sr", "hr", "bs" and "sh" all end up with this name.
    case SystemLanguage::SerboCroatian:
        return "SerboCroatian";
    case SystemLanguage::Japanese:
        return "Japanese";
    case SystemLanguage::Russian:
        return "Russian";
    case SystemLanguage::Ukrainian:
        return "Ukrainian";
    case SystemLanguage::Turkish:
        return "Turkish";
    case SystemLanguage::Swedish:
        return "Swedish";
    case SystemLanguage::Danish:
        return "Danish";
    case SystemLanguage::Norwegian:
        return "Norwegian";
    case SystemLanguage::Finnish:
        return "Finnish";
    case SystemLanguage::Slovak:
        return "Slovak";
    case SystemLanguage::Slovenian:
        return "Slovenian";
    case SystemLanguage::Chinese:
        return "Chinese";
    case SystemLanguage::Korean:
        return "Korean";
    }
    // Reached only by a value that matches no case, such as one cast from an integer: 1000 would
    // give "1000".
    return std::to_string(static_cast<int32_t>(language));
}

// The match is exact and case-sensitive, so a caller must pass the bare lower-case code: "pt"
// gives `Portuguese`, but "PT" and "pt-BR" give `Unknown`.
SystemLanguage SystemLanguageFromCode(std::string_view languageCode)
{
    for (const auto& [code, language] : LanguagesByCode)
        if (code == languageCode)
            return language;
    // An empty code ends here too, since no entry has one.
    return SystemLanguage::Unknown;
}

} // namespace Engine
