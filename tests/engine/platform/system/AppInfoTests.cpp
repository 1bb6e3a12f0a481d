// AppInfoTests.cpp
// Application information from the build, the system language, URL opening and quit.
#include "engine/platform/AppInfo.h"

#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/DeviceLocale.h"
#include "tests/support/SavedVariable.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

using Engine::SystemLanguage;

// Covers the static AppInfo functions: build facts, system language, opening a URL and quitting.
// The system language is derived from DeviceLocale::Preferred, which gives either the list a test
// has set or what SDL reads from the environment. Quit takes no application as an argument and
// acts on the one that is running. The preferred list and the URL opener outlive a test, so
// TearDown resets both.
class AppInfoTest : public testing::Test
{
protected:
    void TearDown() override
    {
        Engine::DeviceLocale::ResetPreferred();
        Engine::AppInfo::SetUrlOpener(nullptr);
    }
};

TEST_F(AppInfoTest, ReportsTheBuildsVersionIdentifierAndName)
{
    EXPECT_EQ(Engine::AppInfo::Version(), "0.1.0");
    EXPECT_EQ(Engine::AppInfo::Identifier(), "com.vantorellab.wordframe");
    EXPECT_EQ(Engine::AppInfo::ProductName(), "Wordframe");
}

TEST_F(AppInfoTest, MapsTheDevicesFirstLocaleToASystemLanguage)
{
    // Only the first locale counts: "de-DE" before "en-US" is German. The region, the separator
    // and the letter case play no part, so "DE_at" is German too. Croatian, Serbian and Bosnian
    // share one value, and an unknown code or an empty list gives Unknown.
    const struct
    {
        std::vector<std::string> locales;
        SystemLanguage expected;
    } cases[] = {
        {{"de-DE", "en-US"}, SystemLanguage::German}, {{"en"}, SystemLanguage::English},
        {{"fr-CA"}, SystemLanguage::French},          {{"es-MX"}, SystemLanguage::Spanish},
        {{"it-IT"}, SystemLanguage::Italian},         {{"nl-BE"}, SystemLanguage::Dutch},
        {{"pt-BR"}, SystemLanguage::Portuguese},      {{"pl-PL"}, SystemLanguage::Polish},
        {{"el-GR"}, SystemLanguage::Greek},           {{"hu-HU"}, SystemLanguage::Hungarian},
        {{"bg-BG"}, SystemLanguage::Bulgarian},       {{"ro-RO"}, SystemLanguage::Romanian},
        {{"cs-CZ"}, SystemLanguage::Czech},           {{"hr-HR"}, SystemLanguage::SerboCroatian},
        {{"sr"}, SystemLanguage::SerboCroatian},      {{"bs_BA"}, SystemLanguage::SerboCroatian},
        {{"ja-JP"}, SystemLanguage::Japanese},        {{"DE_at"}, SystemLanguage::German},
        {{"xx-YY"}, SystemLanguage::Unknown},         {{}, SystemLanguage::Unknown},
    };
    for (const auto& c : cases)
    {
        Engine::DeviceLocale::SetPreferred(c.locales);
        // The empty case is named by hand, because front() on an empty vector is undefined.
        EXPECT_EQ(Engine::AppInfo::GetSystemLanguage(), c.expected)
            << (c.locales.empty() ? "(none)" : c.locales.front());
    }
    EXPECT_EQ(Engine::ToString(SystemLanguage::SerboCroatian), "SerboCroatian");
    // A value outside the enumeration is printed as its number.
    EXPECT_EQ(Engine::ToString(static_cast<SystemLanguage>(99)), "99");
}

TEST_F(AppInfoTest, ReadsTheSystemLocaleThroughSdl)
{
    // SDL reads the environment on Linux; LANGUAGE would take precedence over LANG. Both are put
    // back as they were, unset ones unset, so later tests see the machine's own locale.
    const EngineTests::SavedVariable language("LANGUAGE");
    const EngineTests::SavedVariable lang("LANG");
    unsetenv("LANGUAGE");
    // The encoding is dropped and the underscore becomes a hyphen: "de_DE.UTF-8" is reported as
    // "de-DE".
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(Engine::DeviceLocale::Preferred(), std::vector<std::string>{"de-DE"});
    EXPECT_EQ(Engine::AppInfo::GetSystemLanguage(), SystemLanguage::German);
    // "C" names no language, so the list is empty. That this shows at all means the environment is
    // read again at each call while no list is set.
    setenv("LANG", "C", 1);
    EXPECT_TRUE(Engine::DeviceLocale::Preferred().empty());
    EXPECT_EQ(Engine::AppInfo::GetSystemLanguage(), SystemLanguage::Unknown);
}

TEST_F(AppInfoTest, OpensAUrlThroughTheHandlerAndKeepsRunning)
{
    Engine::Application application;
    std::vector<std::string> opened;
    // The handler holds a reference to this test's local list, so it must not be called once the
    // test is over; TearDown removes it.
    Engine::AppInfo::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(Engine::AppInfo::OpenUrl("https://127.0.0.1/privacy.php"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://127.0.0.1/privacy.php"});
    EXPECT_FALSE(application.QuitRequested());
}

TEST_F(AppInfoTest, QuitOnlyForwardsToTheApplication)
{
    Engine::LogCapture log;
    // This has to come before the application below is built, or there would be one to forward to.
    Engine::AppInfo::Quit(); // no application: a warning, nothing else
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning, "[AppInfo] Quit was asked for with no application running."));

    Engine::Application application;
    int quitHandlers = 0;
    // The handler counts saves, so the zero below shows that Quit itself saves nothing.
    application.SetSaveHandler([&] { ++quitHandlers; });
    Engine::AppInfo::Quit();
    // Quitting is only a request that the application remembers; the test goes on after it.
    EXPECT_TRUE(application.QuitRequested());
    EXPECT_EQ(quitHandlers, 0); // the shell quits after the frame, which saves
}

} // namespace
