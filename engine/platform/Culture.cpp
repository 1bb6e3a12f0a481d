// Culture.cpp
// The current culture on ICU.
#include "engine/platform/Culture.h"

#include "engine/core/Log.h"
#include "engine/platform/DeviceLocale.h"

#include <fmt/format.h>
#include <unicode/coll.h>
#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

namespace Engine
{

namespace
{

// Formats, sorts and converts text through ICU objects held in one shared state. The first call
// that needs a culture builds that state from the chosen locale, or from the device's when none is
// chosen, and SetCurrent discards it so that the next call builds anew. An ICU object that could
// not be made stays null, and its users then fall back to plain formatting or ordinal comparison.
// The case and UTF conversions need no culture and leave the state alone.
constexpr const char* FallbackLocale = "en-US";

// ICU objects are costly to build (the collator alone takes a millisecond and megabytes of ICU's
// pages), so each is built on its first use and kept for the culture it was built for.
struct CultureState
{
    std::string name;
    icu::Locale locale;
    bool plainCapitalsInCodeUnitOrder = false;
    std::optional<std::unique_ptr<icu::Collator>> collator;
    std::optional<std::unique_ptr<icu::DateFormat>> monthDay;
    std::optional<std::unique_ptr<icu::DateFormat>> general;
    std::optional<std::unique_ptr<icu::NumberFormat>> number;
};

std::string chosenLocale;
std::unique_ptr<CultureState> state;

std::string DeviceCulture()
{
    const auto preferred = DeviceLocale::Preferred();
    return preferred.empty() ? FallbackLocale : preferred.front();
}

// Our dates carry no time zone, so ICU formats them as UTC to show the same fields.
void UseUtc(icu::DateFormat& format)
{
    // The format takes ownership of the new zone.
    format.adoptTimeZone(icu::TimeZone::createTimeZone("Etc/UTC"));
}

std::unique_ptr<icu::DateFormat> MakeMonthDay(const icu::Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    // Checked before the generator is used, since it may be null after a failure.
    if (U_FAILURE(status))
        return nullptr;
    // "MMMMd" names the wanted fields, full month and day, not their order; ICU returns the
    // locale's own arrangement, such as day before month in German.
    const icu::UnicodeString pattern = generator->getBestPattern(u"MMMMd", status);
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status))
        return nullptr;
    UseUtc(*format);
    return format;
}

std::unique_ptr<icu::DateFormat> MakeGeneral(const icu::Locale& locale)
{
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kMedium, locale));
    // This factory has no status argument and reports failure by returning null.
    if (format)
        UseUtc(*format);
    return format;
}

std::unique_ptr<icu::NumberFormat> MakeNumber(const icu::Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, status));
    if (U_FAILURE(status))
        return nullptr;
    // Grouping is off for good, but the number of decimals is set at each use.
    format->setGroupingUsed(false);
    return format;
}

std::unique_ptr<icu::Collator> MakeCollator(const icu::Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    return U_FAILURE(status) ? nullptr : std::move(collator);
}

// The cultures whose collation ranks the capitals A to Z, the space and the hyphen as their code units do
// (space, then hyphen, then A to Z, with no contraction among them, as the tests check with ICU): English,
// Spanish and German without options. Others do not: Danish sorts "AA" after "Z", Lithuanian puts "Y"
// between "I" and "J", traditional Spanish ("es-u-co-trad") sorts "CH" after "CZ", and "-u-ka-shifted"
// ignores spaces and hyphens.
bool SortsPlainCapitalsByCodeUnit(const icu::Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::StringEnumeration> options(locale.createKeywords(status));
    if (U_FAILURE(status) || (options && options->count(status) > 0))
        return false;
    const std::string_view language = locale.getLanguage();
    return language == "en" || language == "es" || language == "de";
}

bool IsPlainCapitals(std::u16string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char16_t unit) {
        return (unit >= u'A' && unit <= u'Z') || unit == u' ' || unit == u'-';
    });
}

std::unique_ptr<CultureState> Build(const std::string& name)
{
    auto built = std::make_unique<CultureState>();
    built->name = name;
    UErrorCode status = U_ZERO_ERROR;
    std::string tag = name;
    std::replace(tag.begin(), tag.end(), '_', '-');
    built->locale = icu::Locale::forLanguageTag(tag, status);
    built->plainCapitalsInCodeUnitOrder = SortsPlainCapitalsByCodeUnit(built->locale);
    return built;
}

// The ICU object of `culture` in `slot`, made by `make` on first use; none (said once) when ICU cannot
// make it.
template <typename T, typename Make>
T* Lazily(CultureState& culture, std::optional<std::unique_ptr<T>> CultureState::*slot, Make make)
{
    auto& kept = culture.*slot;
    if (!kept)
    {
        kept = make(culture.locale);
        if (!*kept)
            Log::Error(fmt::format("[Culture] ICU has no data for the culture '{0}'", culture.name));
    }
    return kept->get();
}

// Sorting compares often, so the device is asked once, not at every comparison.
CultureState& State()
{
    // A later change of the device's locale goes unnoticed until SetCurrent resets the state,
    // which also invalidates references returned from here.
    if (!state)
        state = Build(chosenLocale.empty() ? DeviceCulture() : chosenLocale);
    return *state;
}

icu::UnicodeString Alias(std::u16string_view text)
{
    // A read-only alias that copies nothing, so the text must outlive it. False says that the text
    // need not end in a null character.
    return icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size()));
}

std::string Format(icu::DateFormat* format, const DateTime& date)
{
    if (!format)
        return date.ToString("yyyy-MM-dd HH:mm:ss");
    // A tick is 100 ns, so 10,000 make a millisecond: one second past the epoch is 10,000,000
    // ticks and becomes 1000.0. Earlier dates come out negative.
    const UDate millis = static_cast<double>(date.Ticks() - DateTime::UnixEpochTicks) / 10'000.0;
    icu::UnicodeString text;
    format->format(millis, text);
    std::string utf8;
    return text.toUTF8String(utf8);
}

} // namespace

std::string Culture::Current()
{
    return State().name;
}

void Culture::SetCurrent(std::string locale)
{
    chosenLocale = std::move(locale);
    // Building waits for the next use, so setting a locale costs nothing by itself.
    state.reset();
}

int Culture::Compare(std::u16string_view a, std::u16string_view b)
{
    CultureState& current = State();
    if (current.plainCapitalsInCodeUnitOrder && IsPlainCapitals(a) && IsPlainCapitals(b))
        return a.compare(b);
    icu::Collator* collator = Lazily(current, &CultureState::collator, MakeCollator);
    if (!collator)
        return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    return collator->compare(Alias(a), Alias(b), status);
}

int Culture::Compare(std::string_view a, std::string_view b)
{
    // The converted strings are temporaries that live until the inner call has returned, so the
    // views into them hold.
    return Compare(ToUtf16(a), ToUtf16(b));
}

std::string Culture::MonthDay(const DateTime& date)
{
    return Format(Lazily(State(), &CultureState::monthDay, MakeMonthDay), date);
}

std::string Culture::GeneralDateTime(const DateTime& date)
{
    return Format(Lazily(State(), &CultureState::general, MakeGeneral), date);
}

std::string Culture::FormatNumber(double value, int32_t fractionDigits)
{
    icu::NumberFormat* format = Lazily(State(), &CultureState::number, MakeNumber);
    if (!format)
        return fmt::format("{:.{}f}", value, fractionDigits);
    format->setMinimumFractionDigits(fractionDigits);
    format->setMaximumFractionDigits(fractionDigits);
    icu::UnicodeString text;
    format->format(value, text);
    std::string utf8;
    return text.toUTF8String(utf8);
}

char16_t Culture::ToUpper(char16_t unit)
{
    // This maps one code point to one, so 'ß' comes back unchanged rather than as "SS".
    const UChar32 upper = u_toupper(unit);
    return upper > 0xFFFF ? unit : static_cast<char16_t>(upper);
}

Culture::CharacterKind Culture::KindOf(char16_t unit)
{
    switch (u_charType(unit))
    {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
        return CharacterKind::Letter;
    case U_CONTROL_CHAR:
        return CharacterKind::Control;
    case U_FORMAT_CHAR:
        return CharacterKind::Format;
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_COMBINING_SPACING_MARK:
        return CharacterKind::CombiningMark;
    case U_PRIVATE_USE_CHAR:
        return CharacterKind::PrivateUse;
    case U_SURROGATE:
        return CharacterKind::Surrogate;
    default:
        return CharacterKind::Other;
    }
}

std::u16string Culture::ToUtf16(std::string_view text)
{
    const icu::UnicodeString converted =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // The length is passed because ICU's buffer need not be null-terminated; the copy outlives the
    // local string.
    return std::u16string(converted.getBuffer(), static_cast<size_t>(converted.length()));
}

std::string Culture::ToUtf8(std::u16string_view text)
{
    std::string utf8;
    return Alias(text).toUTF8String(utf8);
}

} // namespace Engine
