// ScriptRunner.cpp
// The engine's script commands and the run: a shell per start of the game, frames, input, reports.
#include "engine/sdl/ScriptRunner.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/platform/Files.h"
#include "engine/sdl/QuitSignals.h"
#include "engine/sdl/SdlShell.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <utility>

namespace Engine
{

namespace
{

constexpr double ReferenceWidth = ScriptReferenceWidth;
constexpr double ReferenceHeight = ScriptReferenceHeight;

// A pinch's fingers start this far apart (reference units) and take this long to move.
constexpr double PinchStartDistance = 300;
constexpr double PinchSeconds = 0.5;

// Fingers of a script's gestures; the second one only pinches.
constexpr int32_t FirstFinger = 0;
constexpr int32_t SecondFinger = 1;

// Turns a duration into whole frames, rounded up so that a gesture or wait is not cut short. With
// a step of 0.25, 0.6 seconds is 2.4 steps and gives 3 frames. The small subtraction keeps a
// rounding excess in an exact quotient from adding a frame, and 0 seconds still gives 1.
int FramesFor(double seconds, float step)
{
    return std::max(1, static_cast<int>(std::ceil(seconds / static_cast<double>(step) - 1e-9)));
}

Vector2 Lerp(Vector2 from, Vector2 to, float t)
{
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

} // namespace

// The engine's commands come first and the game's are appended behind them. The engine's handlers
// capture `this`, so the list belongs to this very object and must not be used from a copy.
ScriptRunner::ScriptRunner(EngineSettings settings, ScriptedGame game)
    : _settings(std::move(settings)), _game(std::move(game)), _commands(EngineCommands())
{
    for (ScriptCommand& command : _game.Commands)
        _commands.push_back(std::move(command));
    // The entries have been moved from, so the emptied list is dropped rather than kept as a
    // second one.
    _game.Commands.clear();
}

// A script that failed leaves `Run` by an exception, before its `EndGame`, so the game can still
// be running here. It is then ended as a normal quit, with saving.
ScriptRunner::~ScriptRunner()
{
    if (_shell)
        EndGame(true);
}

// Returns 0 when the script ran through, 1 when an expectation failed and 2 when the script or the
// game could not run. Other exceptions pass through to the caller.
int ScriptRunner::Run(const std::string& path)
{
    const auto report = [&](int32_t line, std::string_view message) {
        fmt::print(stderr, "{}:{}: {}\n", path, line, message);
    };
    _line = 0;
    try
    {
        // Its size is checked before it is read, so that a huge file is never held.
        std::error_code unknownSize;
        // The overload with an error code does not throw: when the size cannot be told, the check
        // is skipped and the read below decides.
        const uintmax_t bytes = std::filesystem::file_size(path, unknownSize);
        if (!unknownSize)
            CheckScriptSize(bytes);
        const auto text = Files::ReadAllText(path);
        if (!text)
            throw ScriptError("the script cannot be read");
        Execute(*text);
        // Does nothing when the script's own `quit` has already ended the game.
        EndGame(true);
        return 0;
    }
    catch (const ScriptError& error)
    {
        // An error that carries its own line keeps it; one raised while a command runs has none
        // and takes the line being run.
        report(error.Line != 0 ? error.Line : _line, error.what());
        return 2;
    }
    catch (const ScriptExpectationFailed& failure)
    {
        report(_line, failure.what());
        return 1;
    }
}

// Reads, checks and matches the whole text before starting anything, so a malformed script fails
// without a game. A game that already runs is kept, and the lines continue in it.
void ScriptRunner::Execute(std::string_view text)
{
    _line = 0;
    _scriptQuit = false;
    const std::vector<ScriptLine> lines = ReadScript(text);
    const std::vector<const ScriptCommand*> commands = CheckScript(lines, _commands);
    const std::vector<size_t> ends = MatchScriptRepeats(lines);
    if (!_shell)
        StartGame();
    RunLines(lines, commands, ends, 0, lines.size());
}

// Runs the lines from `begin` up to but not including `end`. The three vectors share one index: a
// line, its command and, for a `repeat`, the index of its `end` line. Nested repeats recurse, and
// `_scriptQuit` stops the loops at every depth.
void ScriptRunner::RunLines(const std::vector<ScriptLine>& lines,
                            const std::vector<const ScriptCommand*>& commands,
                            const std::vector<size_t>& ends, size_t begin, size_t end)
{
    for (size_t i = begin; i < end && !_scriptQuit; ++i)
    {
        _line = lines[i].Number;
        if (lines[i].Command() != "repeat")
        {
            commands[i]->Run(*this, lines[i]);
            // The game quit by itself (its exit button, or a signal): it ends as the player's quit does,
            // saving; a signal ends the run too.
            if (_shell && App().QuitRequested())
            {
                // `_scriptQuit` stays false here, so the script goes on without a game: a later
                // line that needs one gets the error of `Shell`, unless a line before it has
                // started the game again.
                EndGame(true);
                if (QuitSignals::Received())
                    throw ScriptError("a signal ended the game");
            }
            continue;
        }
        const int64_t count = ScriptRepeatCount(lines[i]);
        for (int64_t round = 0; round < count && !_scriptQuit; ++round)
            RunLines(lines, commands, ends, i + 1, ends[i]);
        // Lands on the `end` line, which the loop's increment then steps over, so the empty
        // handlers of `repeat` and `end` are not called.
        i = ends[i];
    }
}

// Starts a headless game on a temporary data folder, so that the player's own data is not touched,
// and prints the lines the game's `Names` callback returns. The changed settings stay in this
// runner.
int ScriptRunner::ListNames()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "wordframe-names-XXXXXX").string();
    // `mkdtemp` replaces the X's in place, so from here on `pattern` is the path of the folder
    // made.
    if (!mkdtemp(pattern.data()))
    {
        fmt::print(stderr, "no temporary data folder for the names\n");
        return 2;
    }
    _settings.Headless = true;
    _settings.DataDir = pattern;
    int status = 0;
    try
    {
        StartGame();
        for (const std::string& line : _game.Names ? _game.Names(App()) : std::vector<std::string>{})
            fmt::print("{}\n", line);
        EndGame(false); // the names change nothing worth keeping
    }
    catch (const ScriptError& error)
    {
        fmt::print(stderr, "{}\n", error.what());
        status = 2;
    }
    std::error_code ignored;
    // A folder that cannot be removed does not change the returned status.
    std::filesystem::remove_all(pattern, ignored);
    return status;
}

// The shell must exist before the game's `Start` callback, which receives its application. The
// frame at the end lets the start calls happen before the first script line acts.
void ScriptRunner::StartGame()
{
    _shell = SdlShell::Create(_settings);
    if (!_shell)
        throw ScriptError("the game could not start");
    if (_game.Start)
        _game.Start(App());
    RunFrame(); // the start calls
}

// Without `save` the shell is destroyed with no `Quit` before it. The game's `Ended` callback runs
// in both cases, after the shell is gone, so it cannot use the application.
void ScriptRunner::EndGame(bool save)
{
    if (!_shell)
        return; // it has quit already
    if (save)
        App().Quit();
    _shell.reset();
    if (_game.Ended)
        _game.Ended();
}

// The gate to the running game: commands reach the application through here, so one that comes
// after the game has quit ends as a script error instead of using a null shell.
SdlShell& ScriptRunner::Shell()
{
    if (!_shell)
        throw ScriptError("the game has quit; restart, language or crash starts it again");
    return *_shell;
}

Application& ScriptRunner::App()
{
    return Shell().GetApplication();
}

void ScriptRunner::RunFrame()
{
    // Taken before the frame runs, so that its own work counts towards its share of time. The game
    // itself advances by the fixed step however long the frame really took.
    const auto start = std::chrono::steady_clock::now();
    Application& app = App();
    app.RunFrame(app.FixedStep());
    // In a window the run keeps the game's pace, so that a person can follow it.
    if (!_settings.Headless)
        app.IdleUntil(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(app.FixedStep())));
}

void ScriptRunner::Wait(double seconds)
{
    // Without a fake clock, a wait in a paused game returns at once.
    if (Shell().Paused())
    {
        // A paused game runs no frames, as on a phone in the background; only the wall clock moves.
        if (FakeClock* clock = App().GetFakeClock())
            clock->Advance(TimeSpan::FromSeconds(seconds));
        return;
    }
    const int frames = FramesFor(seconds, App().FixedStep());
    // Stops early once the game asks to quit; `RunLines` then ends it after this command.
    for (int i = 0; i < frames && !App().QuitRequested(); ++i)
        RunFrame();
}

// The clock is read before `EndGame`, which destroys the application that holds it. After a quit
// there is none to read, and the game simply starts with the settings as they are.
void ScriptRunner::Restart(bool save, const std::optional<std::string>& language)
{
    // The wall clock goes on across a restart, as a phone's does.
    if (_shell)
        if (const FakeClock* clock = App().GetFakeClock())
            _settings.ClockStart = clock->LocalNow();
    EndGame(save);
    // Kept in the settings, so later restarts use this language too until another is given.
    if (language)
        _settings.Language = *language;
    StartGame();
}

// Scales reference units to the screen, each axis by itself, and flips y: scripts count down from
// the top, the screen up from the bottom. A y at a quarter of the reference height becomes 600 on
// a screen 800 high.
Vector2 ScriptRunner::ToScreen(double x, double y)
{
    const Vector2 size = App().GetService<Input>().ScreenSize();
    return {static_cast<float>(x / ReferenceWidth * size.x),
            static_cast<float>(size.y - y / ReferenceHeight * size.y)};
}

// Press and release are fed in separate frames, so the game sees the finger down for one frame
// before it lifts.
void ScriptRunner::TapAt(Vector2 position)
{
    Input& input = App().GetService<Input>();
    input.FeedTouch(FirstFinger, TouchPhase::Began, position);
    RunFrame();
    input.FeedTouch(FirstFinger, TouchPhase::Ended, position);
    RunFrame();
}

// Taps the centre of the object's rectangle. Only that point is fed to the input, so the touch is
// not tied to the object itself.
void ScriptRunner::Tap(const GameObject& object)
{
    const auto* rect = dynamic_cast<const RectTransform*>(&object.GetTransform());
    if (!rect)
        throw ScriptError(fmt::format("{} has no rectangle to tap", ScenePath(object)));
    const Rect area = rect->WorldRect();
    TapAt({area.x + area.width / 2, area.y + area.height / 2});
}

// Takes two frames more than the movement, one for the press and one for the release. With a step
// of 0.25, 0.5 seconds gives 2 moves, halfway and at `to`, and 4 frames in all.
void ScriptRunner::Drag(Vector2 from, Vector2 to, double seconds)
{
    Input& input = App().GetService<Input>();
    const int frames = FramesFor(seconds, App().FixedStep());
    input.FeedTouch(FirstFinger, TouchPhase::Began, from);
    RunFrame();
    // Counting from 1 brings the last move to `to`, so the finger has arrived before it is lifted.
    for (int i = 1; i <= frames; ++i)
    {
        input.FeedTouch(FirstFinger, TouchPhase::Moved,
                        Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
        RunFrame();
    }
    input.FeedTouch(FirstFinger, TouchPhase::Ended, to);
    RunFrame();
}

void ScriptRunner::Pinch(double factor)
{
    // The two fingers sit above and below the screen's centre, where the photo is.
    Input& input = App().GetService<Input>();
    const Vector2 centre = ToScreen(ReferenceWidth / 2, ReferenceHeight / 2);
    // The difference of two points leaves only the scaled length. It is negative because
    // `ToScreen` flips y, so the first finger lies below the centre and the second above it.
    const float startHalf = ToScreen(0, PinchStartDistance / 2).y - ToScreen(0, 0).y;
    const auto fingers = [&](float half) {
        return std::pair{Vector2{centre.x, centre.y + half}, Vector2{centre.x, centre.y - half}};
    };
    const auto [firstStart, secondStart] = fingers(startHalf);
    input.FeedTouch(FirstFinger, TouchPhase::Began, firstStart);
    input.FeedTouch(SecondFinger, TouchPhase::Began, secondStart);
    RunFrame();
    const int frames = FramesFor(PinchSeconds, App().FixedStep());
    Vector2 first = firstStart, second = secondStart;
    for (int i = 1; i <= frames; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        // The factor grows evenly from 1 to `factor`. For 2, the distance goes from 300 reference
        // units through 450 at half time to 600; for 0.5 it ends at 150.
        std::tie(first, second) = fingers(startHalf * static_cast<float>(1 + (factor - 1) * t));
        input.FeedTouch(FirstFinger, TouchPhase::Moved, first);
        input.FeedTouch(SecondFinger, TouchPhase::Moved, second);
        RunFrame();
    }
    input.FeedTouch(FirstFinger, TouchPhase::Ended, first);
    input.FeedTouch(SecondFinger, TouchPhase::Ended, second);
    RunFrame();
}

void ScriptRunner::Wheel(double notches, Vector2 position)
{
    Input& input = App().GetService<Input>();
    // The pointer is moved first, so that the wheel turns over `position` in the same frame.
    input.FeedMouseMove(position);
    input.FeedMouseWheel({0, static_cast<float>(notches)});
    RunFrame();
}

void ScriptRunner::Key(const std::string& name)
{
    // Keys fed by their code. Escape and Backspace are missing because they have input calls of
    // their own below; a key added here also belongs in the error text.
    static constexpr std::pair<std::string_view, KeyCode> keys[] = {
        {"Tab", KeyCode::Tab},       {"Shift+Tab", KeyCode::BackTab}, {"Up", KeyCode::Up},
        {"Down", KeyCode::Down},     {"Left", KeyCode::Left},         {"Right", KeyCode::Right},
        {"Return", KeyCode::Return}, {"1", KeyCode::Digit1},          {"2", KeyCode::Digit2},
        {"3", KeyCode::Digit3},      {"4", KeyCode::Digit4},
    };
    Input& input = App().GetService<Input>();
    const auto* key =
        std::find_if(std::begin(keys), std::end(keys), [&](const auto& k) { return k.first == name; });
    if (name == "Escape")
        input.FeedBackKey();
    else if (name == "Backspace")
        input.FeedBackspace();
    else if (key != std::end(keys))
        input.FeedKey(key->second);
    else
        throw ScriptError(fmt::format(
            "unknown key \"{}\" (Backspace, Escape, Tab, Shift+Tab, Up, Down, Left, Right, Return, 1 to 4)",
            name));
    RunFrame();
}

void ScriptRunner::Type(const std::string& text)
{
    // One letter a frame, as a person types: each one lands before the next is read.
    Input& input = App().GetService<Input>();
    for (size_t at = 0; at < text.size();)
    {
        size_t length = 1;
        // Bytes of the form 10xxxxxx continue a character. "é" is C3 A9, and A9 masked with C0
        // gives 80, so both bytes are fed together as one letter.
        while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
            ++length; // the rest of a UTF-8 sequence
        input.FeedText(std::string_view(text).substr(at, length));
        RunFrame();
        at += length;
    }
}

// Both checks come before the change, so a bad time leaves the clock as it was. No frame is run
// here.
void ScriptRunner::SetClock(const std::string& text)
{
    FakeClock* clock = App().GetFakeClock();
    if (!clock)
        throw ScriptError("the clock can be set only on the fake clock (--headless or --clock)");
    const auto time = EngineSettings::ParseClock(text);
    if (!time)
        throw ScriptError(fmt::format("\"{}\" is no clock time (YYYY-MM-DDTHH:MM:SS)", text));
    clock->Set(*time);
}

void ScriptRunner::Shot(const std::string& path)
{
    // A bare file name has an empty parent and needs no folder made.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty())
        Files::CreateDirectory(folder.string());
    if (!Shell().SaveFrame(path))
        throw ScriptError(fmt::format("the frame could not be saved as \"{}\"", path));
}

// Each entry holds a name, the fewest and the most arguments, and the handler. Handlers read
// arguments by index without counting them, so the numbers must fit what they read. They act
// through the captured `this` and ignore the run passed in.
std::vector<ScriptCommand> ScriptRunner::EngineCommands()
{
    const auto number = [](const ScriptLine& line, size_t index, std::string_view what) {
        return ParseScriptNumber(line.Argument(index), what);
    };
    return {
        {"tap", 1, 2,
         [this, number](IScriptRun&, const ScriptLine& line) {
             // One argument names an object, two are a point in reference units.
             if (line.ArgumentCount() == 1)
                 Tap(FindScriptObject(App().GetScene(), line.Argument(0)));
             else
                 TapAt(ToScreen(number(line, 0, "X"), number(line, 1, "Y")));
         }},
        {"drag", 5, 5,
         [this, number](IScriptRun&, const ScriptLine& line) {
             const double seconds = ParseScriptSeconds(line.Argument(4), "SECONDS");
             Drag(ToScreen(number(line, 0, "X1"), number(line, 1, "Y1")),
                  ToScreen(number(line, 2, "X2"), number(line, 3, "Y2")), seconds);
         }},
        {"pinch", 1, 1,
         [this, number](IScriptRun&, const ScriptLine& line) {
             // A factor of 0 would bring both fingers to one point, and a negative one would make
             // them cross.
             const double factor = number(line, 0, "FACTOR");
             if (factor <= 0)
                 throw ScriptError("a pinch's factor must be above 0");
             Pinch(factor);
         }},
        {"wheel", 3, 3,
         [this, number](IScriptRun&, const ScriptLine& line) {
             Wheel(number(line, 0, "NOTCHES"), ToScreen(number(line, 1, "X"), number(line, 2, "Y")));
         }},
        {"type", 1, 1, [this](IScriptRun&, const ScriptLine& line) { Type(line.Argument(0)); }},
        {"key", 1, 1, [this](IScriptRun&, const ScriptLine& line) { Key(line.Argument(0)); }},
        {"wait", 1, 1,
         [this](IScriptRun&, const ScriptLine& line) {
             Wait(ParseScriptSeconds(line.Argument(0), "SECONDS"));
         }},
        {"clock", 1, 1, [this](IScriptRun&, const ScriptLine& line) { SetClock(line.Argument(0)); }},
        {"pause", 0, 0, [this](IScriptRun&, const ScriptLine&) { Shell().SetPaused(true); }},
        {"resume", 0, 0, [this](IScriptRun&, const ScriptLine&) { Shell().SetPaused(false); }},
        {"shot", 1, 1, [this](IScriptRun&, const ScriptLine& line) { Shot(line.Argument(0)); }},
        {"quit", 0, 0,
         [this](IScriptRun&, const ScriptLine&) {
             // Ends the game at once, then the flag keeps `RunLines` from going on to the lines
             // that follow, inside a repeat as well.
             EndGame(true);
             _scriptQuit = true;
         }},
        // The run itself repeats the lines between these two (RunLines).
        {"repeat", 1, 1, {}},
        {"end", 0, 0, {}},
    };
}

} // namespace Engine
