// EngineSettingsTests.cpp
// The desktop options: every option's value, and the malformed ones refused with their name.
#include "engine/platform/EngineSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Engine::EngineSettings;

// Feeds argument lists to the command-line parser and checks the settings, the application options
// made from them and the text of each refusal. Parse is for lists that must be accepted: it fails
// the test with the parser's own error, then falls back to default settings so that the caller can
// go on without reading an empty optional. Lists that must be refused call the parser directly,
// since there the error text is the result.
EngineSettings Parse(const std::vector<std::string>& args)
{
    std::string error;
    const auto settings = EngineSettings::FromCommandLine(args, error);
    EXPECT_TRUE(settings.has_value()) << error;
    return settings.value_or(EngineSettings{});
}

TEST(EngineSettingsTest, EveryOptionReachesItsSetting)
{
    // Gives all the options in one call. Flags such as --headless stand directly before options
    // that take a value, so a flag that swallowed the next argument would spoil the settings after
    // it.
    const EngineSettings settings = Parse({"--data-dir",
                                           "/tmp/d",
                                           "--assets-dir",
                                           "/tmp/a",
                                           "--content-url",
                                           "http://127.0.0.1:8080",
                                           "--headless",
                                           "--clock",
                                           "2027-02-28T23:59:30",
                                           "--seed",
                                           "42",
                                           "--lang",
                                           "cs",
                                           "--safe-area",
                                           "0,88,0,34",
                                           "--size",
                                           "1080x1920",
                                           "--frames",
                                           "3",
                                           "--first-frame-file",
                                           "/tmp/first",
                                           "--script",
                                           "journey.txt",
                                           "--list-names",
                                           "--fps",
                                           "--help"});
    EXPECT_EQ(settings.DataDir, "/tmp/d");
    EXPECT_EQ(settings.AssetsDir, "/tmp/a");
    EXPECT_EQ(settings.ContentUrl, "http://127.0.0.1:8080");
    EXPECT_TRUE(settings.Headless);
    EXPECT_EQ(settings.ClockStart, Engine::DateTime(2027, 2, 28, 23, 59, 30));
    EXPECT_EQ(settings.Seed, 42u);
    EXPECT_EQ(settings.Language, "cs");
    // The four numbers fill the insets in the order written; 88 and 34 differ, so swapping them
    // would show.
    EXPECT_EQ(settings.SafeArea, (Engine::SafeAreaInsets{0, 88, 0, 34}));
    EXPECT_EQ(settings.Width, 1080);
    EXPECT_EQ(settings.Height, 1920);
    EXPECT_EQ(settings.Frames, 3);
    EXPECT_EQ(settings.FirstFrameFile, "/tmp/first");
    EXPECT_EQ(settings.Script, "journey.txt");
    EXPECT_TRUE(settings.ListNames);
    EXPECT_TRUE(settings.ShowFrameTimes);
    EXPECT_TRUE(settings.Help);

    const Engine::ApplicationOptions options = settings.ToApplicationOptions();
    // Both --headless and --clock are present here; the next test shows that --headless is enough
    // by itself.
    EXPECT_TRUE(options.FakeClock);
    EXPECT_EQ(options.ClockStart, Engine::DateTime(2027, 2, 28, 23, 59, 30));
    EXPECT_EQ(options.Seed, 42u);
}

TEST(EngineSettingsTest, NoOptionsGiveAPortraitWindowOnTheSystemClock)
{
    const EngineSettings settings = Parse({});
    EXPECT_FALSE(settings.Headless);
    // Compares the 9 to 16 shape by cross-multiplying, which avoids the rounding of a whole-number
    // division and leaves the default size free to change. For 1080 by 1920 both sides are 17280.
    EXPECT_EQ(settings.Width * 16, settings.Height * 9);
    EXPECT_FALSE(settings.ToApplicationOptions().FakeClock);
    EXPECT_TRUE(Parse({"--headless"}).ToApplicationOptions().FakeClock);
}

TEST(EngineSettingsTest, MalformedOptionsAreRefusedWithTheirName)
{
    // Each row pairs the arguments with the exact error text. A missing value and an empty one are
    // different errors: --seed alone needs a value, while an empty --data-dir has a bad one. Text
    // left over after a number is refused, as in 12x. 2027 is not a leap year, so it has no 29
    // February, and hour 24 is out of range. 0x100 is read as a width of zero, not as a
    // hexadecimal number.
    const struct
    {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "bad value for --seed: -1"},
        {{"--seed", "12x"}, "bad value for --seed: 12x"},
        {{"--clock", "2027-02-29T10:00:00"}, "bad value for --clock: 2027-02-29T10:00:00"},
        {{"--clock", "2027-01-01 10:00:00"}, "bad value for --clock: 2027-01-01 10:00:00"},
        {{"--clock", "2027-01-01T24:00:00"}, "bad value for --clock: 2027-01-01T24:00:00"},
        {{"--size", "0x100"}, "bad value for --size: 0x100"},
        {{"--size", "100"}, "bad value for --size: 100"},
        {{"--safe-area", "1,2,3"}, "bad value for --safe-area: 1,2,3"},
        {{"--safe-area", "1,2,3,4,5"}, "bad value for --safe-area: 1,2,3,4,5"},
        {{"--data-dir", ""}, "bad value for --data-dir: "},
        {{"--first-frame-file", ""}, "bad value for --first-frame-file: "},
        {{"--frames", "-1"}, "bad value for --frames: -1"},
    };
    for (const auto& c : cases)
    {
        std::string error;
        // Names the failing row by its option, since all rows share this line.
        EXPECT_FALSE(EngineSettings::FromCommandLine(c.args, error).has_value()) << c.args[0];
        // Compares the whole text, so both the option's name and the rejected value have to be in
        // it.
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
