// Culture.h
// The current culture: collation, culture date formats, simple upper-casing and UTF-8/UTF-16.
#pragma once

#include "engine/core/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine
{

/**
 * The culture the game formats and sorts in, taken from the device's first preferred locale
 * ("en-US" when the device names none) on first use. Main thread only.
 * \sa DeviceLocale
 */
class Culture final
{
public:
    /** \returns the current culture's name ("de-DE"). */
    static std::string Current();
    /** Uses `locale` ("es-ES") from now on (tests); empty asks the device again. */
    static void SetCurrent(std::string locale);

    /**
     * Compares two texts under the current culture's collation (not ordinally).
     * \returns a negative number, zero or a positive number as `a` sorts before, with or after `b`.
     */
    static int Compare(std::u16string_view a, std::u16string_view b);
    static int Compare(std::string_view a, std::string_view b);

    /** \returns the month and day of `date` in the current culture's pattern ("March 7", "7. März"). */
    static std::string MonthDay(const DateTime& date);
    /** \returns `date` as the culture's short date and medium time ("3/7/26, 2:05:09 PM"), for log lines. */
    static std::string GeneralDateTime(const DateTime& date);

    /**
     * \returns `value` with exactly `fractionDigits` decimals, the culture's decimal mark and no
     * grouping ("16.6" in en-US, "16,6" in de-DE), like the custom format "0.0".
     */
    static std::string FormatNumber(double value, int32_t fractionDigits);

    /**
     * Upper-cases one UTF-16 unit by the simple, language-independent mapping; a unit whose
     * upper case needs more than one unit (or is a surrogate) stays as it is.
     */
    static char16_t ToUpper(char16_t unit);

    /** What one UTF-16 unit is, by its Unicode general category, as far as drawing it alone goes. */
    enum class CharacterKind
    {
        Letter,
        Control,
        Format,
        CombiningMark,
        PrivateUse,
        Surrogate, // half of a character beyond the Basic Multilingual Plane
        Other,     // a digit, a punctuation mark, a symbol, a space or an unassigned unit
    };
    /** \returns the kind of `unit`; a unit that is not a character on its own is never a letter. */
    static CharacterKind KindOf(char16_t unit);

    /** Converts UTF-8 to UTF-16; an ill-formed sequence becomes U+FFFD. */
    static std::u16string ToUtf16(std::string_view text);
    /** Converts UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD. */
    static std::string ToUtf8(std::u16string_view text);
};

} // namespace Engine
