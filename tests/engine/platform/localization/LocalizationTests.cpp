// LocalizationTests.cpp
// Term tables, the start language, parameters, bound texts that follow the language, missing terms.
#include "engine/platform/Localization.h"
#include "engine/ui/Localize.h"
#include "engine/ui/LocalizeParameters.h"

#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/platform/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace
{

using Engine::LogLevel;

// Follows a term from the JSON tables to the text on an object. Tests that depend on the start
// language set the preferred ones before asking an Application for its Localization service, which
// chooses from them when it starts. BoundText puts a Text, a Localize and a LocalizeParameters on
// one object; after that a change of language, term or parameter rewrites an active text at once,
// without a frame. The resource root and the preferred languages are shared by the process, so
// TearDown resets both.
class LocalizationTest : public testing::Test
{
protected:
    void SetUp() override { Engine::Resources::SetRoot(WORDFRAME_LOCALIZATION_TEST_ASSETS); }
    void TearDown() override
    {
        Engine::Resources::SetRoot("");
        Engine::DeviceLocale::ResetPreferred();
    }

    /** A text with a localization binding (and, if asked, a parameter holder) on one object. */
    Engine::Text& BoundText(Engine::Application& application, const std::string& name)
    {
        auto& object =
            application.GetScene().CreateObject(name, std::make_unique<Engine::RectTransform>(), nullptr);
        auto& text = object.AddComponent<Engine::Text>();
        object.AddComponent<Engine::Localize>();
        object.AddComponent<Engine::LocalizeParameters>();
        // The reference stays valid only while the application that owns the object lives.
        return text;
    }

    static Engine::Localize& LocalizeOf(Engine::Text& text)
    {
        // Works only for texts made by BoundText: the component is dereferenced without a check.
        return *text.GetGameObject().GetComponent<Engine::Localize>();
    }
    static Engine::LocalizeParameters& ParametersOf(Engine::Text& text)
    {
        return *text.GetGameObject().GetComponent<Engine::LocalizeParameters>();
    }
};

TEST_F(LocalizationTest, OffersTheLanguagesWhoseTablesReadAndStartsInTheFirstPreferredOne)
{
    Engine::LogCapture log;
    Engine::DeviceLocale::SetPreferred({"es-ES", "de-DE"});
    Engine::Application application;
    auto& localization = application.GetService<Engine::Localization>();
    // Sorted by code. The two tables without a "terms" object are missing from the list.
    EXPECT_EQ(localization.LanguageCodes(), (std::vector<std::string>{"de", "en", "es"}));
    // "es-ES" matches the table "es" by its language part, and it comes before "de-DE" in the
    // device's order.
    EXPECT_EQ(localization.CurrentLanguageCode(), "es");
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "[Localization] The term table 'xx' has no \"terms\" object; the language is left out."));
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "[Localization] The term table 'yy' has no \"terms\" object; the language is left out."));
    // One bad term costs only itself: "en" is still among the languages offered.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Localization] The term 'test/number' of 'en' is not a text"));

    const std::vector<std::string> offered{"de", "en", "es"};
    // Preferences are tried in order and by language part: with "ja-JP", "de-AT" the first is not
    // offered, so the second gives "de". Underscores work like hyphens. If nothing matches, or the
    // list is empty, the result is "en", although "de" comes first among those offered.
    const struct
    {
        std::vector<std::string> preferred;
        std::string start;
    } cases[] = {
        {{"es"}, "es"}, {{"ja-JP"}, "en"}, {{"ja-JP", "de-AT"}, "de"}, {{}, "en"}, {{"pt_BR", "es_MX"}, "es"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Engine::Localization::StartLanguage(c.preferred, offered), c.start);

    Engine::DeviceLocale::SetPreferred({"ja-JP"});
    Engine::Application japanese;
    EXPECT_EQ(japanese.GetService<Engine::Localization>().CurrentLanguageCode(), "en");
}

TEST_F(LocalizationTest, FillsNamedParameters)
{
    Engine::DeviceLocale::SetPreferred({"en-US"});
    Engine::Application application;
    auto& localization = application.GetService<Engine::Localization>();
    EXPECT_EQ(localization.GetTranslation("common/level-format", {{"value", "7"}}), "Level 7");
    // A placeholder without a value stays visible as written.
    EXPECT_EQ(localization.GetTranslation("common/level-format"), "Level {value}");
    // The text is "{value} of {total}, {value} again": each occurrence is filled, and a parameter
    // the text does not use is ignored.
    EXPECT_EQ(localization.GetTranslation("test/two", {{"value", "3"}, {"total", "40"}, {"unused", "x"}}),
              "3 of 40, 3 again");
    // An inserted value is not searched again. If it were, a value that contains its own
    // placeholder would be replaced without end.
    EXPECT_EQ(localization.GetTranslation("test/two", {{"value", "{value}"}}),
              "{value} of {total}, {value} again");
    localization.SetCurrentLanguage("es");
    EXPECT_EQ(localization.GetTranslation("common/level-format", {{"value", "12"}}), "Nivel 12");
}

TEST_F(LocalizationTest, BoundTextsFollowTheLanguageTermAndParameters)
{
    Engine::DeviceLocale::SetPreferred({"en"});
    Engine::Application application;
    Engine::Text& title = BoundText(application, "Title");
    Engine::Text& date = BoundText(application, "Date");
    Engine::Text& button = BoundText(application, "Button");
    // Set before the term, so the first text shown already has its number.
    ParametersOf(title).SetParameterValue("value", "7");
    LocalizeOf(title).SetTerm("common/level-format");
    date.SetText("March 7"); // no term: the code sets the text itself
    LocalizeOf(button).SetTerm("common/ok");
    EXPECT_EQ(title.GetText(), "Level 7");
    EXPECT_EQ(button.GetText(), "OK");

    auto& localization = application.GetService<Engine::Localization>();
    EXPECT_TRUE(localization.SetCurrentLanguage("es"));
    EXPECT_EQ(localization.CurrentLanguageCode(), "es");
    EXPECT_EQ(title.GetText(), "Nivel 7");
    EXPECT_EQ(button.GetText(), "Aceptar");
    EXPECT_EQ(date.GetText(), "March 7");

    // The parameter alone changes here, and that is enough to build the text again in the current
    // language.
    ParametersOf(title).SetParameterValue("value", "8");
    EXPECT_EQ(title.GetText(), "Nivel 8");
    EXPECT_EQ(ParametersOf(title).GetParameterValue("value"), "8");
    // Without a term the binding lets go of the text, so the words set by hand survive the switch
    // to German.
    LocalizeOf(title).SetTerm("");
    title.SetText("7 de marzo");
    localization.SetCurrentLanguage("de");
    EXPECT_EQ(title.GetText(), "7 de marzo");

    // A hidden text catches up when it is shown again.
    button.GetGameObject().SetActive(false);
    localization.SetCurrentLanguage("es");
    // "OK" is the German text from the switch above, not a leftover from the start: the hidden
    // button followed to "de" but missed this change to "es".
    EXPECT_EQ(button.GetText(), "OK");
    button.GetGameObject().SetActive(true);
    EXPECT_EQ(button.GetText(), "Aceptar");
}

TEST_F(LocalizationTest, AMissingTermShowsItsKeyAndWarnsOncePerTermAndLanguage)
{
    Engine::DeviceLocale::SetPreferred({"en"});
    Engine::Application application;
    auto& localization = application.GetService<Engine::Localization>();
    Engine::LogCapture log;
    Engine::Text& text = BoundText(application, "Tip");
    LocalizeOf(text).SetTerm("tutorial/final-tip");
    EXPECT_EQ(text.GetText(), "tutorial/final-tip");
    // A second lookup of the same term, after the bound text's own; the warning must still count
    // as one.
    EXPECT_EQ(localization.GetTranslation("tutorial/final-tip"), "tutorial/final-tip");
    EXPECT_EQ(
        log.Count(LogLevel::Warning, "[Localization] Missing term 'tutorial/final-tip' in language 'en'"), 1);
    // No lookup is made by hand for Spanish: the bound text refreshes itself on the switch and
    // causes the warning.
    localization.SetCurrentLanguage("es");
    EXPECT_EQ(
        log.Count(LogLevel::Warning, "[Localization] Missing term 'tutorial/final-tip' in language 'es'"), 1);

    // A refused language returns false and leaves the current one in place.
    EXPECT_FALSE(localization.SetCurrentLanguage("ja"));
    EXPECT_EQ(localization.CurrentLanguageCode(), "es");
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[Localization] The language 'ja' is not offered; the language stays 'es'."));
}

TEST_F(LocalizationTest, ABindingWithoutATextSaysSo)
{
    Engine::Application application;
    Engine::LogCapture log;
    auto& localize = application.GetScene().CreateObject("Bare").AddComponent<Engine::Localize>();
    // The warning comes when a term is set, and names both the object and the term so that the
    // faulty object can be found.
    localize.SetTerm("common/ok");
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "[Localize] 'Bare' has no text to show the term 'common/ok'"));
}

} // namespace
