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

namespace Engine
{

namespace
{

constexpr const char* FallbackLocale = "en-US";

// ICU objects are costly to build, so they are kept for the culture they were built for.
struct CultureState
{
    std::string name;
    icu::Locale locale;
    std::unique_ptr<icu::Collator> collator;
    std::unique_ptr<icu::DateFormat> monthDay;
    std::unique_ptr<icu::DateFormat> general;
    std::unique_ptr<icu::NumberFormat> number;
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
    format.adoptTimeZone(icu::TimeZone::createTimeZone("Etc/UTC"));
}

std::unique_ptr<icu::DateFormat> MakeMonthDay(const icu::Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status))
        return nullptr;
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
    format->setGroupingUsed(false);
    return format;
}

std::unique_ptr<CultureState> Build(const std::string& name)
{
    auto built = std::make_unique<CultureState>();
    built->name = name;
    UErrorCode status = U_ZERO_ERROR;
    std::string tag = name;
    std::replace(tag.begin(), tag.end(), '_', '-');
    built->locale = icu::Locale::forLanguageTag(tag, status);
    built->collator.reset(icu::Collator::createInstance(built->locale, status));
    if (U_FAILURE(status))
        built->collator.reset();
    built->monthDay = MakeMonthDay(built->locale);
    built->general = MakeGeneral(built->locale);
    built->number = MakeNumber(built->locale);
    if (!built->collator || !built->monthDay || !built->general || !built->number)
        Log::Error(fmt::format("[Culture] ICU has no data for the culture '{0}'", name));
    return built;
}

// Sorting compares often, so the device is asked once, not at every comparison.
CultureState& State()
{
    if (!state)
        state = Build(chosenLocale.empty() ? DeviceCulture() : chosenLocale);
    return *state;
}

icu::UnicodeString Alias(std::u16string_view text)
{
    return icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size()));
}

std::string Format(icu::DateFormat* format, const DateTime& date)
{
    if (!format)
        return date.ToString("yyyy-MM-dd HH:mm:ss");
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
    state.reset();
}

int Culture::Compare(std::u16string_view a, std::u16string_view b)
{
    CultureState& current = State();
    if (!current.collator)
        return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    return current.collator->compare(Alias(a), Alias(b), status);
}

int Culture::Compare(std::string_view a, std::string_view b)
{
    return Compare(ToUtf16(a), ToUtf16(b));
}

std::string Culture::MonthDay(const DateTime& date)
{
    return Format(State().monthDay.get(), date);
}

std::string Culture::GeneralDateTime(const DateTime& date)
{
    return Format(State().general.get(), date);
}

std::string Culture::FormatNumber(double value, int32_t fractionDigits)
{
    icu::NumberFormat* format = State().number.get();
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
    return std::u16string(converted.getBuffer(), static_cast<size_t>(converted.length()));
}

std::string Culture::ToUtf8(std::u16string_view text)
{
    std::string utf8;
    return Alias(text).toUTF8String(utf8);
}

} // namespace Engine
