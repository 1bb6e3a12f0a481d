// SystemLanguage.h
// The languages a device may be set to, as the engine names them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine
{

/** A device's language; `Unknown` when its locale names none of these. */
enum class SystemLanguage : int32_t
{
    Unknown = 0,
    English = 1,
    French = 2,
    German = 3,
    Spanish = 4,
    Italian = 5,
    Dutch = 6,
    Portuguese = 7,
    Polish = 8,
    Greek = 9,
    Hungarian = 10,
    Bulgarian = 11,
    Romanian = 12,
    Czech = 13,
    SerboCroatian = 14,
    Japanese = 15,
    Russian = 16,
    Ukrainian = 17,
    Turkish = 18,
    Swedish = 19,
    Danish = 20,
    Norwegian = 21,
    Finnish = 22,
    Slovak = 23,
    Slovenian = 24,
    Chinese = 25,
    Korean = 26
};

/** \returns the member's name, or its decimal number when it names no member. */
std::string ToString(SystemLanguage language);

/**
 * \returns the language of an ISO 639-1 code ("de"); Serbian, Croatian and Bosnian are all
 *          `SerboCroatian`, the Norwegian written forms `Norwegian`; anything else `Unknown`.
 */
SystemLanguage SystemLanguageFromCode(std::string_view languageCode);

} // namespace Engine
