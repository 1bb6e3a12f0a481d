// CultureTests.cpp
// Collation, culture date formats, simple upper-casing and UTF-8/UTF-16 on ICU.
#include "engine/platform/Culture.h"

#include "engine/platform/DeviceLocale.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unicode/coll.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace
{

// The current culture and the preferred locales are shared by the whole process, so both are put
// back after each test; a test that sets either can't change what the next one sees.
class CultureTest : public testing::Test
{
protected:
    void TearDown() override
    {
        Engine::Culture::SetCurrent("");
        Engine::DeviceLocale::ResetPreferred();
    }
};

// Length counts UTF-16 units and decides first; collation only breaks ties between equal lengths,
// so "tree" (4) follows "zoo" (3). The list is taken by value, which leaves the caller's words in
// their own order.
std::vector<std::u16string> SortedByLengthThenCollation(std::vector<std::u16string> words)
{
    // Stable, so words that compare equal keep their input order and the result can be matched
    // against another stable sort of the same list.
    std::stable_sort(words.begin(), words.end(), [](const std::u16string& a, const std::u16string& b) {
        if (a.size() != b.size())
            return a.size() < b.size();
        return Engine::Culture::Compare(a, b) < 0;
    });
    return words;
}

TEST_F(CultureTest, SortsByLengthThenCollation)
{
    Engine::Culture::SetCurrent("en-US");
    // Collation alone would give air, sun, tree, zoo; the length rule moves "tree" to the end.
    EXPECT_EQ(SortedByLengthThenCollation({u"zoo", u"air", u"tree", u"sun"}),
              (std::vector<std::u16string>{u"air", u"sun", u"zoo", u"tree"}));
}

TEST_F(CultureTest, CollatesAccentedWordsLikeTheLanguage)
{
    // Ordinal order would put every accented or capital word after "zoo".
    const struct
    {
        const char* culture;
        std::vector<std::u16string> words;
        std::vector<std::u16string> sorted;
    } cases[] = {
        {"de-DE", {u"zoo", u"Ärger", u"Air", u"Öl", u"ohne"}, {u"Air", u"Ärger", u"ohne", u"Öl", u"zoo"}},
        {"es-ES", {u"oso", u"ñu", u"nube", u"árbol", u"zorro"}, {u"árbol", u"nube", u"ñu", u"oso", u"zorro"}},
    };
    for (const auto& c : cases)
    {
        Engine::Culture::SetCurrent(c.culture);
        std::vector<std::u16string> words = c.words;
        // In German an umlaut sorts with its base letter, so "Ärger" falls between "Air" and
        // "ohne". In Spanish ñ is a letter of its own after n, so "ñu" follows "nube" although u-b
        // would come after a bare u.
        std::sort(words.begin(), words.end(),
                  [](const auto& a, const auto& b) { return Engine::Culture::Compare(a, b) < 0; });
        EXPECT_EQ(words, c.sorted) << c.culture;
    }
    Engine::Culture::SetCurrent("es-ES");
    EXPECT_EQ(Engine::Culture::Compare(std::string("niño"), std::string("niño")), 0);
    // The UTF-8 overload has to follow the same Spanish rule as the UTF-16 one used above.
    EXPECT_LT(Engine::Culture::Compare(std::string("nube"), std::string("ñu")), 0);
}

// Asks ICU directly, as a reference that does not pass through Engine::Culture. One status serves
// both calls: ICU functions do nothing once it holds a failure, so a bad tag also shows in the
// single check at the end.
std::unique_ptr<icu::Collator> IcuCollator(const char* culture)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(icu::Locale::forLanguageTag(culture, status), status));
    EXPECT_TRUE(U_SUCCESS(status)) << culture;
    return collator;
}

// Negative when a comes first, zero when equal, positive otherwise. The lengths are given in code
// units, as int32_t because ICU counts in it.
int IcuCompare(const icu::Collator& collator, const std::u16string& a, const std::u16string& b)
{
    UErrorCode status = U_ZERO_ERROR;
    return collator.compare(icu::UnicodeString(a.data(), static_cast<int32_t>(a.size())),
                            icu::UnicodeString(b.data(), static_cast<int32_t>(b.size())), status);
}

// Every text of `length` or fewer of `alphabet`'s units (given in code-unit order), in code-unit order.
void AppendInCodeUnitOrder(const std::u16string& prefix, std::u16string_view alphabet, size_t length,
                           std::vector<std::u16string>& texts)
{
    // Adding the prefix before its extensions gives the order: for the alphabet "AB" and length 2
    // the result is "", A, AA, AB, B, BA, BB. The recursion ends when a prefix reaches the length.
    texts.push_back(prefix);
    if (prefix.size() < length)
        for (const char16_t unit : alphabet)
            AppendInCodeUnitOrder(prefix + unit, alphabet, length, texts);
}

TEST_F(CultureTest, IcuRanksPlainCapitalsSpacesAndHyphensByCodeUnitWhereTheyAreComparedSo)
{
    // Sorted by code unit, each text must collate before the next: then ICU's order of all of them is the
    // code units' order, contractions of up to three units included.
    std::vector<std::u16string> texts;
    // 28 units in ascending order, so 1 + 28 + 784 + 21952 = 22765 texts. Listing the units in
    // another order would break the comparison of neighbours below.
    AppendInCodeUnitOrder(u"", u" -ABCDEFGHIJKLMNOPQRSTUVWXYZ", 3, texts);
    for (const char* culture : {"en-US", "en-GB", "es-ES", "es-MX", "de-DE", "de-AT"})
    {
        const auto collator = IcuCollator(culture);
        ASSERT_TRUE(collator);
        // Neighbours are enough, because an order is transitive: if each text is below the next,
        // it is below all later ones too.
        for (size_t k = 1; k < texts.size(); ++k)
            ASSERT_LT(IcuCompare(*collator, texts[k - 1], texts[k]), 0)
                << culture << ": '" << Engine::Culture::ToUtf8(texts[k - 1]) << "' and '"
                << Engine::Culture::ToUtf8(texts[k]) << "'";
    }
    // Where the culture orders them otherwise, its order holds.
    const struct
    {
        // In each row the code units say the reverse. Danish sorts AA as Å, after Z; Lithuanian
        // puts Y before J; traditional Spanish treats CH as a letter after C; with "shifted" the
        // hyphen is ignored, so A-C compares as AC.
        const char* culture;
        std::u16string before;
        std::u16string after;
    } others[] = {{"da-DK", u"ZZ", u"AA"},
                  {"lt-LT", u"YA", u"JA"},
                  {"es-u-co-trad", u"CZ", u"CH"},
                  {"en-u-ka-shifted", u"AB", u"A-C"}};
    for (const auto& c : others)
    {
        Engine::Culture::SetCurrent(c.culture);
        EXPECT_LT(Engine::Culture::Compare(c.before, c.after), 0) << c.culture;
    }
}

TEST_F(CultureTest, EveryLevelsBoardIsInTheCollatorsOrderInEnglishSpanishAndGerman)
{
    const struct
    {
        const char* code;
        const char* culture;
    } languages[] = {{"en", "en-US"}, {"es", "es-ES"}, {"de", "de-DE"}};
    size_t boards = 0;
    for (const char* folder : {"assets/Levels", "content-src/levels"})
        for (const auto& file :
             std::filesystem::directory_iterator(std::filesystem::path(WORDFRAME_SOURCE_DIR) / folder))
        {
            // Other files in the folders are passed over; a JSON file that does not parse or lacks
            // a key throws and fails the test.
            if (file.path().extension() != ".json")
                continue;
            const auto contents = nlohmann::json::parse(std::ifstream(file.path()));
            for (const auto& language : contents.at("languages"))
                for (const auto& l : languages)
                {
                    // Languages outside the three have no row here and add no board.
                    if (language.at("code") != l.code)
                        continue;
                    std::vector<std::u16string> words;
                    // The files hold UTF-8, but length is counted in UTF-16 units, so the words
                    // are converted before any sorting.
                    for (const auto& word : language.at("words"))
                        words.push_back(Engine::Culture::ToUtf16(word.at("value").get<std::string>()));
                    // SortedByLengthThenCollation reads the current culture, so it must be set
                    // before the call and match the reference collator.
                    Engine::Culture::SetCurrent(l.culture);
                    const auto collator = IcuCollator(l.culture);
                    std::vector<std::u16string> collated = words;
                    // The same rule with ICU's own collator. Both sorts are stable, so ties stay
                    // in file order on both sides and the lists can be compared whole.
                    std::stable_sort(collated.begin(), collated.end(), [&](const auto& a, const auto& b) {
                        return a.size() != b.size() ? a.size() < b.size() : IcuCompare(*collator, a, b) < 0;
                    });
                    EXPECT_EQ(SortedByLengthThenCollation(words), collated) << file.path() << " " << l.code;
                    ++boards;
                }
        }
    // Without a minimum the test would also pass with empty folders, having compared nothing.
    EXPECT_GT(boards, 200u); // the packed and the source levels, each in the three languages
}

TEST_F(CultureTest, FormatsMonthAndDayInTheCurrentCulture)
{
    const struct
    {
        const char* culture;
        const char* expected;
    } cases[] = {{"en-US", "March 7"}, {"es-ES", "7 de marzo"}, {"de-DE", "7. März"}};
    for (const auto& c : cases)
    {
        Engine::Culture::SetCurrent(c.culture);
        // One minute before midnight, a shift to a later time zone would show as March 8.
        EXPECT_EQ(Engine::Culture::MonthDay(Engine::DateTime(2026, 3, 7, 23, 59, 0)), c.expected)
            << c.culture;
    }
}

TEST_F(CultureTest, FormatsNumbersWithTheCulturesDecimalMarkAndNoGrouping)
{
    const struct
    {
        const char* culture;
        double value;
        int32_t decimals;
        const char* expected;
    } cases[] = {
        {"en-US", 16.6, 1, "16.6"}, {"de-DE", 16.6, 1, "16,6"},       {"es-ES", 0.04, 1, "0,0"},
        {"en-US", 60.2, 0, "60"},   {"de-DE", 12345.0, 1, "12345,0"},
    };
    for (const auto& c : cases)
    {
        Engine::Culture::SetCurrent(c.culture);
        // 0.04 at one decimal rounds to zero but keeps its decimal, "0,0"; at no decimals the mark
        // goes too, "60"; 12345 gets no thousands mark in German.
        EXPECT_EQ(Engine::Culture::FormatNumber(c.value, c.decimals), c.expected) << c.culture;
    }
}

TEST_F(CultureTest, FormatsTheGeneralDateAndTimeWithoutShiftingIt)
{
    Engine::Culture::SetCurrent("en-US");
    // ICU separates the time with a narrow no-break space in recent data.
    const std::string text = Engine::Culture::GeneralDateTime(Engine::DateTime(2026, 3, 7, 23, 5, 9));
    // Checked in pieces, so that the character between the time and PM does not matter.
    EXPECT_EQ(text.substr(0, 8), "3/7/26, ");
    EXPECT_NE(text.find("11:05:09"), std::string::npos) << text;
    EXPECT_NE(text.find("PM"), std::string::npos) << text;
    Engine::Culture::SetCurrent("de-DE");
    // The German form has a 24-hour clock and no day-period mark, so the whole text can be
    // compared.
    EXPECT_EQ(Engine::Culture::GeneralDateTime(Engine::DateTime(2026, 3, 7, 23, 5, 9)), "07.03.26, 23:05:09");
}

TEST_F(CultureTest, TakesTheDevicesFirstLocaleUnlessSet)
{
    Engine::DeviceLocale::SetPreferred({"de-DE", "en-US"});
    Engine::Culture::SetCurrent("");
    EXPECT_EQ(Engine::Culture::Current(), "de-DE");
    EXPECT_EQ(Engine::Culture::MonthDay(Engine::DateTime(2026, 3, 7)), "7. März");
    // Emptying the list does not touch the culture already taken from it; it takes the next
    // SetCurrent("") to look again, and with no preferred locale the answer is en-US.
    Engine::DeviceLocale::SetPreferred({});
    EXPECT_EQ(Engine::Culture::Current(), "de-DE"); // read once, not at every call
    Engine::Culture::SetCurrent("");
    EXPECT_EQ(Engine::Culture::Current(), "en-US");
    Engine::Culture::SetCurrent("es-ES");
    EXPECT_EQ(Engine::Culture::Current(), "es-ES");
}

TEST_F(CultureTest, UpperCasesOneUnitWithoutLanguageRules)
{
    const struct
    {
        char16_t unit;
        char16_t upper;
    } cases[] = {{u'a', u'A'},
                 {u'ä', u'Ä'},
                 {u'ñ', u'Ñ'},
                 {u'ç', u'Ç'},
                 {u'é', u'É'},
                 {u'ω', u'Ω'},
                 {u'я', u'Я'},
                 // Turkish dotless rules do not apply: 'i' is always 'I'.
                 {u'i', u'I'},
                 {u'A', u'A'},
                 {u'-', u'-'},
                 {u' ', u' '},
                 // ß has no single-unit capital in the simple mapping; a lone surrogate stays.
                 {u'ß', u'ß'},
                 {char16_t(0xD83D), char16_t(0xD83D)}};
    // The unit is printed as a number, since a lone surrogate can't be shown as text.
    for (const auto& c : cases)
        EXPECT_EQ(Engine::Culture::ToUpper(c.unit), c.upper) << int(c.unit);
}

TEST_F(CultureTest, ConvertsBetweenUtf8AndUtf16)
{
    const struct
    {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {{"", u""}, {"zoo", u"zoo"}, {"Ärger", u"Ärger"}, {"Καλώς", u"Καλώς"}, {"a😀b", u"a😀b"}};
    // Each pair is converted both ways. The emoji is the case beyond one unit: a surrogate pair in
    // UTF-16 and four bytes in UTF-8.
    for (const auto& c : cases)
    {
        EXPECT_EQ(Engine::Culture::ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(Engine::Culture::ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
    // The byte 0xFF can't occur in UTF-8: it becomes U+FFFD and the text around it survives. The
    // literal is split because "\xffb" would be read as one longer hex escape.
    EXPECT_EQ(Engine::Culture::ToUtf16("a\xff"
                                       "b"),
              u"a\uFFFDb");
    // A high surrogate without its partner becomes U+FFFD as well, which is EF BF BD in UTF-8.
    EXPECT_EQ(Engine::Culture::ToUtf8(std::u16string{u'a', char16_t(0xD800)}), "a\xEF\xBF\xBD");
}

} // namespace
