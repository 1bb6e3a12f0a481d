// Script.h
// Scripted runs: a script read into commands, the table of commands and what a command may ask of the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/** The canvas that scripts place their points on: a portrait phone's, origin at the top left. */
constexpr double ScriptReferenceWidth = 1080;
constexpr double ScriptReferenceHeight = 1920;

class Application;
class GameObject;
class Scene;

/** One command of a script: the line it stands on and its words, the command's name first. */
struct ScriptLine
{
    int32_t Number = 0;
    std::vector<std::string> Words;

    const std::string& Command() const { return Words.front(); }
    size_t ArgumentCount() const { return Words.size() - 1; }
    const std::string& Argument(size_t index) const { return Words[index + 1]; }
};

/**
 * A fault of the script itself: an unknown command, a bad argument, an unknown or ambiguous name,
 * an unreadable file. The run stops at once and exits with 2. `Line` is 0 when the line running
 * is meant.
 */
class ScriptError final : public std::runtime_error
{
public:
    explicit ScriptError(const std::string& message, int32_t line = 0)
        : std::runtime_error(message), Line(line)
    {
    }
    int32_t Line;
};

/** An `expect` that is false: the run stops and exits with 1. The message says what was found. */
class ScriptExpectationFailed final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/** The most bytes a script may have: far more than any journey, soak or kill test writes. */
constexpr uint64_t MaxScriptBytes = uint64_t{1024} * 1024;
/** How deep `repeat` blocks may nest inside each other. */
constexpr size_t MaxRepeatDepth = 32;
/** The longest time a `wait` or a `drag` may take, in seconds: a week. */
constexpr double MaxScriptSeconds = 7 * 24 * 3600;

/** Throws `ScriptError` when a script of `bytes` is longer than `MaxScriptBytes`. */
void CheckScriptSize(uint64_t bytes);

/**
 * Reads a script of at most `MaxScriptBytes`: one command a line, its words split by blanks; a word in double
 * quotes keeps its blanks and `#` (`\"` and `\\` stand for a quote and a backslash inside); `#` elsewhere
 * starts a comment; blank lines are skipped. \returns the commands in order; throws `ScriptError` (with its
 * line) for an unclosed quote.
 */
std::vector<ScriptLine> ReadScript(std::string_view text);

/** `word` as a finite number; throws `ScriptError` naming `what` otherwise. */
double ParseScriptNumber(const std::string& word, std::string_view what);
/** `word` as a whole number; throws `ScriptError` naming `what` otherwise. */
int64_t ParseScriptInteger(const std::string& word, std::string_view what);
/** `word` as a time from 0 to `MaxScriptSeconds`; throws `ScriptError` naming `what` otherwise. */
double ParseScriptSeconds(const std::string& word, std::string_view what);

/** The scene path of `object`: its ancestors' names and its own, joined by "/". */
std::string ScenePath(const GameObject& object);
/**
 * The objects that `name` names: those whose scene path equals it or ends with "/" and it, in
 * scene order; active ones only unless `includeInactive`.
 */
std::vector<GameObject*> FindScriptObjects(const Scene& scene, std::string_view name, bool includeInactive);
/** The one active object that `name` names; throws `ScriptError` when there is none or several. */
GameObject& FindScriptObject(const Scene& scene, std::string_view name);

/** What a command may ask of the run that executes it. */
class IScriptRun
{
public:
    virtual ~IScriptRun() = default;
    /** The application running now; a restart replaces it. Throws `ScriptError` once the game has quit. */
    virtual Application& App() = 0;
    /** Whether the game runs: false once it has quit by itself, until a restart starts it again. */
    virtual bool Running() const = 0;
    /** Runs frames of the fixed step until `seconds` of game time have passed (at least one frame). */
    virtual void Wait(double seconds) = 0;
    /** Taps the centre of `object`'s rectangle; throws `ScriptError` when it has none. */
    virtual void Tap(const GameObject& object) = 0;
    /**
     * Ends the game, through the quit handlers and the save when `save` (as the player's quit),
     * without either otherwise (as a killed process), and starts it again on the same data folder,
     * with `language` as the device's language when given. A game that has quit only starts again.
     */
    virtual void Restart(bool save, const std::optional<std::string>& language) = 0;
};

/** A command of the script language: its name, how many arguments it takes, and what it does. */
struct ScriptCommand
{
    std::string Name;
    size_t MinimumArguments = 0;
    size_t MaximumArguments = 0;
    std::function<void(IScriptRun& run, const ScriptLine& line)> Run;
};

/** The game a script runs against: how it starts in a new application, and its own commands. */
struct ScriptedGame
{
    /** Builds the game's scene into a just-started application (the game's one start-up). */
    std::function<void(Application&)> Start;
    /** Called after an application has ended, before the next one starts (global state to reset). */
    std::function<void()> Ended;
    /** The game's vocabulary, beside the engine's own commands. */
    std::vector<ScriptCommand> Commands;
    /** The names a script can tap in the started game, one line each (`--list-names`). */
    std::function<std::vector<std::string>(Application&)> Names;
};

/**
 * Checks that every line names a command of `commands` with an argument count it takes, so that
 * a mistyped command stops the run before anything has run.
 * \returns the command of each line, in order; throws `ScriptError` (with its line) otherwise.
 */
std::vector<const ScriptCommand*> CheckScript(const std::vector<ScriptLine>& lines,
                                              const std::vector<ScriptCommand>& commands);

/** The count of a `repeat` line; throws `ScriptError` (with its line) when it is no whole number. */
int64_t ScriptRepeatCount(const ScriptLine& line);

/**
 * Where each `repeat` line's `end` stands (0 for other lines); throws `ScriptError` (with its line) for
 * a negative count, one left open, a stray `end` or blocks nested deeper than `MaxRepeatDepth`.
 */
std::vector<size_t> MatchScriptRepeats(const std::vector<ScriptLine>& lines);

} // namespace Engine
