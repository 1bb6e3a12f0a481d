// ScriptTests.cpp
// Scripts read into lines of words, their numbers, the names of scene objects and the check of commands.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Engine::ScriptError;
using Engine::ScriptLine;

// Checks the script reader and the helpers that work on what it reads. ReadScript turns a text
// into numbered lines of words; CheckScript and MatchScriptRepeats take those lines, the Parse
// functions turn single words into numbers, and the Find functions resolve names against a scene.
// Faults arrive as ScriptError, and the tests compare its line and exact wording, so changing a
// message means changing them too.
TEST(ScriptTest, ReadsWordsQuotesAndCommentsKeepingLineNumbers)
{
    const auto lines = Engine::ReadScript("# a journey\n"
                                          "\n"
                                          "tap  Play   # the main menu\n"
                                          "\texpect text Title \"Level #1 \\\"new\\\" \\\\ \"\r\n"
                                          "   \n"
                                          "wait 0.5");
    // Comment and blank lines give no entry but still count, so the three entries carry the
    // numbers 3, 4 and 6.
    ASSERT_EQ(lines.size(), 3u);
    const struct
    {
        int32_t number;
        std::vector<std::string> words;
    } expected[] = {
        {3, {"tap", "Play"}}, {4, {"expect", "text", "Title", "Level #1 \"new\" \\ "}}, {6, {"wait", "0.5"}}};
    for (size_t i = 0; i < lines.size(); ++i)
    {
        EXPECT_EQ(lines[i].Number, expected[i].number);
        EXPECT_EQ(lines[i].Words, expected[i].words);
    }
    // An empty pair of quotes is a word of length zero, not an absent word.
    EXPECT_EQ(Engine::ReadScript("\"\"")[0].Words, std::vector<std::string>{""});
}

TEST(ScriptTest, AnUnclosedQuoteNamesItsLine)
{
    try
    {
        Engine::ReadScript("tap Play\nexpect text Title \"Level 1\n");
        // FAIL returns from the test, so a reader that accepts the text cannot pass unnoticed.
        FAIL() << "no error";
    }
    catch (const ScriptError& error)
    {
        EXPECT_EQ(error.Line, 2);
        EXPECT_STREQ(error.what(), "a quoted text is not closed");
    }
}

TEST(ScriptTest, NumbersAreWholeWordsAndFinite)
{
    EXPECT_EQ(Engine::ParseScriptNumber("-2.5", "X"), -2.5);
    EXPECT_EQ(Engine::ParseScriptInteger("120", "N"), 120);
    // The number must fill the whole word, so a unit or a leading blank is refused. So are nan and
    // inf, which strtod would accept.
    for (const std::string bad : {"", "1.5s", "x", "nan", "inf", " 1"})
        EXPECT_THROW(Engine::ParseScriptNumber(bad, "X"), ScriptError) << bad;
    // A fraction is refused, not cut down to 1.
    for (const std::string bad : {"1.5", "", "12a"})
        EXPECT_THROW(Engine::ParseScriptInteger(bad, "N"), ScriptError) << bad;
}

TEST(ScriptTest, NamesMatchWholePathEndingsOfActiveObjects)
{
    Engine::Application app;
    Engine::Scene& scene = app.GetScene();
    Engine::GameObject& menu = scene.CreateObject("Menu");
    Engine::GameObject& play = scene.CreateObject("Play", &menu.GetTransform());
    scene.CreateObject("Replay", &menu.GetTransform());
    Engine::GameObject& popup = scene.CreateObject("Popup");
    Engine::GameObject& hidden = scene.CreateObject("Play", &popup.GetTransform());
    // Switching off the parent is enough to take Popup/Play out of the search; the child itself is
    // not touched.
    popup.SetActive(false);

    EXPECT_EQ(Engine::ScenePath(hidden), "Popup/Play");
    EXPECT_EQ(&Engine::FindScriptObject(scene, "Play"), &play); // not "Replay", not the inactive one
    EXPECT_EQ(&Engine::FindScriptObject(scene, "Menu/Play"), &play);
    // The last argument lets inactive objects in, so both Play objects are found.
    EXPECT_EQ(Engine::FindScriptObjects(scene, "Play", true),
              (std::vector<Engine::GameObject*>{&play, &hidden}));
    // Both paths end in these letters, but "lay" is not a whole part of either.
    EXPECT_TRUE(Engine::FindScriptObjects(scene, "lay", true).empty());

    // With both active, the short name is ambiguous: the lookup throws and lists the full paths
    // instead of picking one.
    popup.SetActive(true);
    try
    {
        Engine::FindScriptObject(scene, "Play");
        FAIL() << "no error";
    }
    catch (const ScriptError& error)
    {
        EXPECT_STREQ(error.what(), "\"Play\" names 2 active objects: Menu/Play, Popup/Play");
    }
    EXPECT_THROW(Engine::FindScriptObject(scene, "Nothing"), ScriptError);
}

TEST(ScriptTest, CheckingFindsUnknownCommandsAndArgumentCountsByLine)
{
    // The two numbers are the fewest and the most arguments: one or two for tap, none for quit.
    const std::vector<Engine::ScriptCommand> commands = {{"tap", 1, 2, {}}, {"quit", 0, 0, {}}};
    EXPECT_EQ(Engine::CheckScript(Engine::ReadScript("tap A\ntap 1 2\nquit"), commands).size(), 3u);
    const struct
    {
        const char* script;
        int32_t line;
        const char* message;
    } cases[] = {{"tap A\n\nfly", 3, "unknown command \"fly\""},
                 {"tap", 1, "tap takes 1 to 2 arguments, not 0"},
                 {"tap 1 2\nquit now", 2, "quit takes no arguments, not 1"}};
    for (const auto& c : cases)
    {
        try
        {
            Engine::CheckScript(Engine::ReadScript(c.script), commands);
            // ADD_FAILURE does not leave the test as FAIL would, so the remaining cases still run.
            ADD_FAILURE() << c.script;
        }
        catch (const ScriptError& error)
        {
            EXPECT_EQ(error.Line, c.line) << c.script;
            EXPECT_STREQ(error.what(), c.message) << c.script;
        }
    }
}

TEST(ScriptTest, RepeatsMatchTheirEndsAndNestOnlySoDeep)
{
    // A repeat's slot holds the index of its end and all other slots hold 0. The outer repeat at 0
    // ends at 4, the inner one at 1 ends at 3.
    EXPECT_EQ(Engine::MatchScriptRepeats(Engine::ReadScript("repeat 2\nrepeat 0\ntap A\nend\nend\ntap B")),
              (std::vector<size_t>{4, 3, 0, 0, 0, 0}));
    std::string deepest;
    // Each pass wraps the text once more, giving 32 repeats followed by 32 ends; the first repeat
    // therefore matches index 63.
    for (size_t i = 0; i < Engine::MaxRepeatDepth; ++i)
        deepest = "repeat 1\n" + deepest + "end\n";
    EXPECT_EQ(Engine::MatchScriptRepeats(Engine::ReadScript(deepest)).front(),
              2 * Engine::MaxRepeatDepth - 1);
    try
    {
        Engine::MatchScriptRepeats(Engine::ReadScript("repeat 1\n" + deepest + "end\n"));
        FAIL() << "no error";
    }
    catch (const ScriptError& error)
    {
        EXPECT_EQ(error.Line, 33);
        EXPECT_STREQ(error.what(), "repeats may nest 32 deep, no deeper");
    }
}

TEST(ScriptTest, TextsLongerThanTheLimitAreRefusedUnread)
{
    // The limit itself is still allowed. Bare newlines are a valid script, so the throw one byte
    // later can only come from the length.
    EXPECT_NO_THROW(Engine::ReadScript(std::string(Engine::MaxScriptBytes, '\n')));
    EXPECT_THROW(Engine::ReadScript(std::string(Engine::MaxScriptBytes + 1, '\n')), ScriptError);
}

} // namespace
