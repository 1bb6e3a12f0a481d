// ScriptRunnerTests.cpp
// Scripts run against a small scene of buttons in a headless shell: taps, gestures, time, the life cycle,
// frames saved, restarts, and the errors that stop a run.
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/platform/EngineSettings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Texture.h"
#include "engine/sdl/ImageDecoder.h"
#include "engine/sdl/ScriptRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessShell.h"
#include "tests/support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Engine::DateTime;
using Engine::Input;
using Engine::TouchPhase;
using Engine::Vector2;

// The screen is half of the 1080 x 1920 canvas that BuildScene sets up, so one pixel is two canvas
// units. Script positions are in canvas units with y down from the top, while touches are recorded
// in pixels with y up from the bottom. The expected positions in the tests depend on this ratio.
constexpr int Width = 540;
constexpr int Height = 960;
// A fixed start makes the clock predictable, so a test can subtract it from the last clock seen
// and get exactly the time that passed in the script.
const DateTime ClockStart(2026, 6, 1, 8, 0, 0);
constexpr const char* RememberedKey = "RememberedKey";

/** What the scene saw over every start of the game in one run. */
struct Observed
{
    // Starts and Ends are counted by the game's start and end callbacks, Quits by the Recorder's
    // quit handler. A crash therefore adds to Ends but not to Quits.
    int Starts = 0;
    int Ends = 0;
    int Quits = 0;
    int Frames = 0;
    int PlayClicks = 0;
    int QuitClicks = 0;
    int BackKeys = 0;
    // Joined from the input string of each frame, so it holds the typing of the whole run in
    // order.
    std::string Typed;
    std::vector<bool> Pauses;
    std::vector<Engine::Touch> Touches;
    // One entry for each start, empty when the settings name no language.
    std::vector<std::optional<std::string>> Languages;
    // The clock as of the last frame that ran. Time that passes without frames shows here only
    // after another frame.
    DateTime LastClock;
};

// Counts into an int owned by the fixture, so the count outlives the button and goes on over a
// restart, which builds new objects.
class ClickCounter final : public Engine::Component, public Engine::IPointerClickHandler
{
public:
    // Must be set before the first click, as the handler writes through it unchecked.
    int* Clicks = nullptr;
    void OnPointerClick(Engine::PointerEventData&) override { ++*Clicks; }
};

/** Records every frame, touch and life-cycle call. */
class Recorder final : public Engine::Component
{
public:
    // Must be set before the first frame, and what it points to must outlive the game, since the
    // quit handler still writes to it.
    Observed* Seen = nullptr;

protected:
    void Update() override
    {
        ++Seen->Frames;
        Seen->LastClock = Engine::Clock::LocalNow();
        const Input& input = Input::Current();
        // Adds one for each frame in which the back key goes down, so a press that reported itself
        // in two frames would show as an extra count.
        Seen->BackKeys += input.GetBackKeyDown() ? 1 : 0;
        Seen->Typed += input.InputString();
        // A resting finger is left out, so the list holds only touches that began, moved or ended,
        // and its length can be checked against the number of frames.
        for (int i = 0; i < input.TouchCount(); ++i)
            if (input.GetTouch(i).Phase != TouchPhase::Stationary)
                Seen->Touches.push_back(input.GetTouch(i));
    }
    void OnApplicationPause(bool paused) override { Seen->Pauses.push_back(paused); }
    void OnApplicationQuit() override { ++Seen->Quits; }
};

// Makes a 200 x 100 rectangle with an image under the parent. With null clicks the button gets no
// counter, which is enough for one that is only looked up by name.
Engine::GameObject& AddButton(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                              Vector2 position, int* clicks)
{
    auto& button =
        scene.CreateObject(name, std::make_unique<Engine::RectTransform>(), &parent.GetTransform());
    // The cast holds because the object was created just above with a RectTransform.
    auto& rect = static_cast<Engine::RectTransform&>(button.GetTransform());
    rect.SetSizeDelta({200, 100});
    rect.SetAnchoredPosition(position); // from the canvas's centre, y up
    button.AddComponent<Engine::Image>();
    if (clicks)
        button.AddComponent<ClickCounter>().Clicks = clicks;
    return button;
}

/**
 * A canvas of 1080 x 1920 with "Menu/Play" at its centre, "Menu/Quit" 600 above it and an "Ok" in
 * both "Menu" and "Popup"; "Controllers" has no rectangle.
 */
void BuildScene(Engine::Application& app, Observed& seen)
{
    Engine::Scene& scene = app.GetScene();
    // The Recorder sits on a plain object outside the canvas. That also gives the tests an object
    // that exists but cannot be tapped.
    scene.CreateObject("Controllers").AddComponent<Recorder>().Seen = &seen;
    auto& canvas = scene.CreateObject("Canvas", std::make_unique<Engine::RectTransform>(), nullptr);
    canvas.AddComponent<Engine::Canvas>();
    auto& scaler = canvas.AddComponent<Engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    // Matching the height gives a scale of 960 / 1920 = 0.5. The width gives the same, 540 / 1080,
    // so the canvas fills the screen exactly.
    scaler.SetMatchWidthOrHeight(1);
    for (const char* name : {"Menu", "Popup"})
    {
        auto& group =
            scene.CreateObject(name, std::make_unique<Engine::RectTransform>(), &canvas.GetTransform());
        // The same name in both groups makes a bare "Ok" ambiguous, which the fault test relies
        // on.
        AddButton(scene, group, "Ok", {0, -600}, nullptr);
    }
    auto& menu = *scene.Find("Canvas/Menu");
    AddButton(scene, menu, "Play", {0, 0}, &seen.PlayClicks);
    AddButton(scene, menu, "Quit", {0, 600}, &seen.QuitClicks);
}

/** The test's own vocabulary, in the way a game adds its commands: a saved number and the restarts. */
std::vector<Engine::ScriptCommand> TestCommands()
{
    using Engine::IScriptRun;
    using Engine::ScriptLine;
    // The two numbers after each name agree with the arguments its handler reads, 1 or 0. The
    // three restarts differ only in what they pass on: "restart" quits first, "crash" passes false
    // and so skips the quit and its save, and "language" quits first and hands its argument to the
    // next start.
    return {
        {"remember", 1, 1,
         [](IScriptRun&, const ScriptLine& line) {
             Engine::Preferences::Current().SetInt(
                 RememberedKey, static_cast<int32_t>(Engine::ParseScriptInteger(line.Argument(0), "N")));
         }},
        {"expect-remembered", 1, 1,
         [](IScriptRun&, const ScriptLine& line) {
             // Reads 0 when nothing was saved, which is why the tests expect "remembered 0" on a
             // fresh data folder and after a crash.
             const int32_t found = Engine::Preferences::Current().GetInt(RememberedKey);
             if (found != Engine::ParseScriptInteger(line.Argument(0), "N"))
                 throw Engine::ScriptExpectationFailed(fmt::format("remembered {}", found));
         }},
        // As a game's own exit button: the game asks to quit.
        {"leave", 0, 0, [](IScriptRun& run, const ScriptLine&) { run.App().RequestQuit(); }},
        {"expect-left", 0, 0,
         [](IScriptRun& run, const ScriptLine&) {
             if (run.Running())
                 throw Engine::ScriptExpectationFailed("running");
         }},
        {"restart", 0, 0, [](IScriptRun& run, const ScriptLine&) { run.Restart(true, std::nullopt); }},
        {"crash", 0, 0, [](IScriptRun& run, const ScriptLine&) { run.Restart(false, std::nullopt); }},
        {"language", 1, 1,
         [](IScriptRun& run, const ScriptLine& line) { run.Restart(true, line.Argument(0)); }},
    };
}

class ScriptRunnerTest : public testing::Test
{
protected:
    /** Runs `script` from a file; `errors` gets what it wrote on standard error. */
    int Run(const std::string& script)
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the runner opens the file.
        std::ofstream(ScriptPath()) << script;
        return RunFile(ScriptPath());
    }

    int RunFile(const std::string& path)
    {
        // The runner is local and gone when this returns, so a test reads the counts of a finished
        // game. Each call has its own game, but calls in one test share the data folder.
        const auto runner = NewRunner();
        testing::internal::CaptureStderr();
        const int status = runner->Run(path);
        errors = testing::internal::GetCapturedStderr();
        return status;
    }

    std::unique_ptr<Engine::ScriptRunner> NewRunner()
    {
        // Clears the counts in place. The scene's components hold pointers into this object, so a
        // new runner must not be made while an older one still has its game running.
        seen = {};
        // The data folder is the same for each runner of a test, so what one run saved can be read
        // by the next.
        Engine::EngineSettings settings = EngineTests::HeadlessSettings(folder / "data", Width, Height);
        settings.ClockStart = ClockStart;
        // Called for the first start and again for each restart, so the scene is built anew each
        // time while the counts in seen add up.
        Engine::ScriptedGame game{[this](Engine::Application& app) {
                                      ++seen.Starts;
                                      seen.Languages.push_back(Engine::EngineSettings::Current().Language);
                                      BuildScene(app, seen);
                                  },
                                  [this] { ++seen.Ends; },
                                  TestCommands(),
                                  {}};
        return std::make_unique<Engine::ScriptRunner>(settings, std::move(game));
    }

    std::string ScriptPath() const { return folder / "journey.txt"; }

    EngineTests::TempFolder folder;
    Observed seen;
    std::string errors;
};

TEST_F(ScriptRunnerTest, TapsByNameAndByReferencePointClickTheirButtons)
{
    // Play is at the canvas's centre; Quit is 600 units above it, at y 360 from the top.
    EXPECT_EQ(Run("tap Play\ntap 540 960\ntap Menu/Quit\ntap 540 380\ntap 100 100\n"), 0) << errors;
    EXPECT_EQ(seen.PlayClicks, 2);
    EXPECT_EQ(seen.QuitClicks, 2);
    EXPECT_EQ(errors, "");
}

TEST_F(ScriptRunnerTest, FaultsStopAtOnceNamingFileAndLine)
{
    // Status 2 stands for a script that is wrong or cannot go on, status 1 for an expectation that
    // was not met.
    const struct
    {
        const char* script;
        int status;
        const char* message;
        // Shows how far the script got. Unknown commands and unbalanced repeats are found before
        // anything runs and leave 0, while a fault met on the way keeps the taps before it.
        int playClicks;
    } cases[] = {
        {"tap Play\nfly away", 2, "2: unknown command \"fly\"", 0}, // before anything ran
        {"tap Play\n\"tap\" Ok\ntap Play", 2,
         "2: \"Ok\" names 2 active objects: Canvas/Menu/Ok, Canvas/Popup/Ok", 1},
        {"tap Nothing", 2, "1: no active object is named \"Nothing\"", 0},
        {"tap Controllers", 2, "1: Controllers has no rectangle to tap", 0},
        {"tap 540 middle", 2, "1: Y must be a number, not \"middle\"", 0},
        {"wait -1", 2, "1: time cannot pass backwards", 0},
        {"pinch 0", 2, "1: a pinch's factor must be above 0", 0},
        {"clock 2026-02-30T10:00:00", 2, "1: \"2026-02-30T10:00:00\" is no clock time (YYYY-MM-DDTHH:MM:SS)",
         0},
        {"key Space", 2,
         "1: unknown key \"Space\" (Backspace, Escape, Tab, Shift+Tab, Up, Down, Left, Right, Return, 1 to "
         "4)",
         0},
        {"wait 1 2", 2, "1: wait takes 1 argument, not 2", 0},
        {"tap Play\nexpect-remembered 5\ntap Play", 1, "2: remembered 0", 1},
        {"tap Play\nrepeat 2\ntap Play", 2, "2: repeat is not closed by end", 0},
        {"tap Play\nend", 2, "2: end closes no repeat", 0},
        {"repeat -1\nend", 2, "1: a repeat's count cannot be negative", 0},
        {"repeat twice\nend", 2, "1: N must be a whole number, not \"twice\"", 0},
        {"repeat 3\ntap Play\nexpect-remembered 5\nend", 1, "3: remembered 0", 1},
        {"tap Play\nwait 1e300", 2, "2: SECONDS may be at most 604800 (a week), not 1e300", 1},
        {"drag 0 0 10 10 604801", 2, "1: SECONDS may be at most 604800 (a week), not 604801", 0},
        {"drag 0 0 10 10 -1", 2, "1: time cannot pass backwards", 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Run(c.script), c.status) << c.script;
        // The whole output is compared, so a second message or a stray log line would fail the
        // case too.
        EXPECT_EQ(errors, fmt::format("{}:{}\n", ScriptPath(), c.message)) << c.script;
        EXPECT_EQ(seen.PlayClicks, c.playClicks) << c.script;
    }
    EXPECT_EQ(RunFile(folder / "missing.txt"), 2);
    EXPECT_EQ(errors, fmt::format("{}:0: the script cannot be read\n", folder / "missing.txt"));

    std::string longest = "tap Play\n";
    // Pads with one long comment line up to exactly the limit, so the script is still valid and
    // taps once. The extra line break below makes it one byte too long.
    longest.resize(Engine::MaxScriptBytes, '#');
    EXPECT_EQ(Run(longest), 0) << errors;
    EXPECT_EQ(seen.PlayClicks, 1);
    EXPECT_EQ(Run(longest + "\n"), 2);
    EXPECT_EQ(errors,
              fmt::format("{}:0: the script has 1048577 bytes, more than the 1048576 a script may have\n",
                          ScriptPath()));
    EXPECT_EQ(seen.Starts, 0) << "refused before the game started";
}

TEST_F(ScriptRunnerTest, RepeatsRunTheirLinesAsManyTimesAsTheySayNestedOrNever)
{
    // The outer block runs 3 times with one Play tap and 2 Quit taps each, giving 3 and 6. The
    // block repeated 0 times adds nothing, and the last line adds one more Play tap.
    ASSERT_EQ(
        Run("repeat 3\ntap Play\nrepeat 2\ntap Menu/Quit\nend\nend\nrepeat 0\ntap Play\nend\ntap Play\n"), 0)
        << errors;
    EXPECT_EQ(seen.PlayClicks, 3 + 1);
    EXPECT_EQ(seen.QuitClicks, 3 * 2);
}

TEST_F(ScriptRunnerTest, TimePassesInFramesAndTheFakeClockMovesWithThemOrIsSet)
{
    ASSERT_EQ(Run("wait 1\nclock 2027-03-04T23:59:30\nwait 0.5\n"), 0) << errors;
    EXPECT_EQ(seen.Frames, 1 + 60 + 30); // the start calls' frame, then the waits
    // Half a second passes after the clock is set, so taking 0.5 off leaves about 0. The tolerance
    // leaves room for rounding over the 30 frames.
    const double drift = (seen.LastClock - DateTime(2027, 3, 4, 23, 59, 30)).TotalSeconds() - 0.5;
    EXPECT_LT(std::abs(drift), 0.001);
}

TEST_F(ScriptRunnerTest, APausedGameRunsNoFramesWhileItsClockMoves)
{
    // The wait of no time at the end is needed: without its frame the Recorder would never read
    // the clock after the pause, and LastClock would still be that of the start.
    ASSERT_EQ(Run("pause\nwait 3600\nresume\nwait 0\n"), 0) << errors;
    EXPECT_EQ(seen.Pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(seen.Frames, 2); // the start calls' and the one frame that a wait of no time runs
    const double hours = (seen.LastClock - ClockStart).TotalSeconds() / 3600;
    EXPECT_NEAR(hours, 1, 0.001);
}

TEST_F(ScriptRunnerTest, DragsAndPinchesMoveFingersBetweenTheirPoints)
{
    ASSERT_EQ(Run("drag 100 200 500 1000 0.25\n"), 0) << errors;
    ASSERT_FALSE(seen.Touches.empty());
    const Engine::Touch first = seen.Touches.front(), last = seen.Touches.back();
    EXPECT_EQ(first.Phase, TouchPhase::Began);
    // Canvas units halve to pixels and y turns over: 100, 200 becomes x 50 and 100 from the top,
    // so y is 960 - 100 = 860.
    EXPECT_EQ(first.Position, (Vector2{50, Height - 100}));
    EXPECT_EQ(last.Phase, TouchPhase::Ended);
    EXPECT_EQ(last.Position, (Vector2{250, Height - 500}));
    // 0.25 seconds at 60 frames a second are the 15 frames.
    EXPECT_EQ(seen.Touches.size(), 2u + 15u); // down, a move in each of 15 frames, up

    for (const double factor : {2.0, 0.5})
    {
        ASSERT_EQ(Run(fmt::format("pinch {}\n", factor)), 0) << errors;
        std::vector<Vector2> began, ended;
        for (const Engine::Touch& touch : seen.Touches)
        {
            if (touch.Phase == TouchPhase::Began)
                began.push_back(touch.Position);
            if (touch.Phase == TouchPhase::Ended)
                ended.push_back(touch.Position);
        }
        ASSERT_EQ(began.size(), 2u);
        ASSERT_EQ(ended.size(), 2u);
        // Only y is compared, as the two fingers lie one above the other. The absolute value makes
        // the order in which they were recorded irrelevant.
        const auto distance = [](const std::vector<Vector2>& pair) {
            return std::abs(pair[0].y - pair[1].y);
        };
        EXPECT_NEAR(distance(ended) / distance(began), factor, 1e-4) << factor;
        EXPECT_EQ((began[0].y + began[1].y) / 2, Height / 2.0f); // around the centre
    }
}

TEST_F(ScriptRunnerTest, ShotSavesTheFrameIntoANewFolder)
{
    // The "shots" folder does not exist yet, so saving has to create it.
    const std::string path = folder / "shots/menu.png";
    ASSERT_EQ(Run(fmt::format("shot {}\n", path)), 0) << errors;
    const auto bytes = Engine::Files::ReadAllBytes(path);
    ASSERT_TRUE(bytes.has_value());
    const auto frame = Engine::ImageDecoder::Decode(*bytes);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Width(), Width);
    EXPECT_EQ(frame->Height(), Height);
    // Gives the first of a pixel's four bytes, with rows stored from the top. The centre, 270,
    // 480, is at (480 * 540 + 270) * 4 = 1037880.
    const auto pixel = [&](int x, int yFromTop) {
        return frame->Pixels()[(static_cast<size_t>(yFromTop) * Width + static_cast<size_t>(x)) * 4];
    };
    EXPECT_EQ(pixel(Width / 2, Height / 2), 255); // Play's white image at the centre
    EXPECT_LT(pixel(10, 10), 40);                 // the dark background in a corner

    // The decoder's own log line comes first. /dev/full opens, and takes no byte.
    for (const std::string unwritable : {"/proc/no-such-folder/menu.png", "/dev/full"})
    {
        EXPECT_EQ(Run(fmt::format("shot {}\n", unwritable)), 2) << unwritable;
        EXPECT_TRUE(errors.ends_with(
            fmt::format("{}:1: the frame could not be saved as \"{}\"\n", ScriptPath(), unwritable)))
            << errors;
    }
}

TEST_F(ScriptRunnerTest, RestartsKeepWhatTheQuitSavedAndACrashLosesWhatWasNotSaved)
{
    // The 9 is lost because the crash comes before any save, so the 7 from the first restart is
    // read again. The 11 survives because changing the language quits first.
    ASSERT_EQ(Run("remember 7\nrestart\nexpect-remembered 7\n"
                  "remember 9\ncrash\nexpect-remembered 7\n"
                  "remember 11\nlanguage de\nexpect-remembered 11\n"),
              0)
        << errors;
    EXPECT_EQ(seen.Starts, 4);
    EXPECT_EQ(seen.Ends, 4);  // the last one at the script's end
    EXPECT_EQ(seen.Quits, 3); // every start but the crashed one quit through its handlers
    // Only the fourth start, the one after "language de", has a language.
    EXPECT_EQ(seen.Languages,
              (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt, std::nullopt, "de"}));
}

TEST_F(ScriptRunnerTest, TextRunsAgainstOneGameThatAFaultLeavesRunningAndTheEndSaves)
{
    auto runner = NewRunner();
    // Execute throws its faults to the caller instead of returning a status, and the game stays up
    // between calls.
    runner->Execute("tap Play\nremember 4");
    EXPECT_THROW(runner->Execute("tap Play\nfly away"), Engine::ScriptError); // checked before it runs
    EXPECT_THROW(runner->Execute("tap Nothing"), Engine::ScriptError);
    EXPECT_THROW(runner->Execute("expect-remembered 5"), Engine::ScriptExpectationFailed);
    // The 4 from the first call was never saved, so after the crash the number reads 0. The clicks
    // add up to 1 + 0 + 2 = 3, as the refused text tapped nothing.
    runner->Execute("tap Play\ncrash\nexpect-remembered 0\nremember 7\ntap Play");
    EXPECT_EQ(seen.PlayClicks, 3);
    EXPECT_EQ(seen.Starts, 2);
    // Destroying the runner ends its game. This must come before the Run below, which clears the
    // counts and reads the saved 7 from the same data folder.
    runner.reset();
    EXPECT_EQ(seen.Quits, 1); // the end is the player's quit, which saves
    EXPECT_EQ(Run("expect-remembered 7\n"), 0) << errors;
}

TEST_F(ScriptRunnerTest, QuitEndsTheScriptAndTheGameAsThePlayerWould)
{
    ASSERT_EQ(Run("tap Play\nquit\ntap Play\n"), 0) << errors;
    // The tap after "quit" never runs, and the end of the script does not quit the game a second
    // time.
    EXPECT_EQ(seen.PlayClicks, 1);
    EXPECT_EQ(seen.Quits, 1);
}

TEST_F(ScriptRunnerTest, AGameThatQuitsByItselfSavesAndOnlyARestartStartsItAgain)
{
    ASSERT_EQ(Run("remember 5\nleave\nexpect-left\nrestart\nexpect-remembered 5\n"), 0) << errors;
    EXPECT_EQ(seen.Starts, 2);
    // One quit from "leave" and one from the restarted game at the script's end.
    EXPECT_EQ(seen.Quits, 2);
    EXPECT_EQ(Run("tap Play\nexpect-left\n"), 1);
    EXPECT_EQ(errors, fmt::format("{}:2: running\n", ScriptPath()));
    EXPECT_EQ(Run("leave\ntap Play\n"), 2);
    EXPECT_EQ(errors, fmt::format("{}:2: the game has quit; restart, language or crash starts it again\n",
                                  ScriptPath()));
    // Counts the last run only, where the tap was refused. The tap of the run before was cleared
    // with its counts.
    EXPECT_EQ(seen.PlayClicks, 0);
}

TEST_F(ScriptRunnerTest, NamesAreListedFromAStartedGameOnATemporaryDataFolder)
{
    // Built by hand rather than with NewRunner, because this test needs a function that lists
    // names.
    Engine::EngineSettings settings = EngineTests::HeadlessSettings(folder / "data", Width, Height);
    Engine::ScriptedGame game{[this](Engine::Application& app) { BuildScene(app, seen); },
                              {},
                              {},
                              [](Engine::Application& app) {
                                  // The second entry is the data folder the running game uses.
                                  // Printing it lets the test see that it is not the one given in
                                  // the settings.
                                  return std::vector<std::string>{
                                      Engine::ScenePath(Engine::FindScriptObject(app.GetScene(), "Play")),
                                      Engine::EngineSettings::Current().DataDir.value_or("")};
                              }};
    Engine::ScriptRunner runner(settings, std::move(game));
    testing::internal::CaptureStdout();
    EXPECT_EQ(runner.ListNames(), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(printed.starts_with("Canvas/Menu/Play\n")) << printed;
    EXPECT_EQ(printed.find(folder.Path()), std::string::npos) << printed; // not the player's folder
    EXPECT_EQ(seen.Quits, 0);                                             // nor a save into it
}

TEST_F(ScriptRunnerTest, KeysAreTheBackKeyAndTheDesktopKeyboardsTyping)
{
    // Escape goes to the back key and adds nothing to the typed text, while Backspace arrives
    // there as the character \b. The wait lets frames pass between the presses, and the count of 2
    // shows that each is reported once.
    ASSERT_EQ(Run("key Escape\nwait 0.1\nkey Escape\ntype \"añ b\"\nkey Backspace\n"), 0) << errors;
    EXPECT_EQ(seen.BackKeys, 2);
    EXPECT_EQ(seen.Typed, "añ b\b");
}

} // namespace
