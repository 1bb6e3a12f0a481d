// ScriptRunner.h
// Runs a script against a game in a shell of its own: taps, drags, pinches, keys, time, the clock, the life
// cycle, frames saved, restarts.
#pragma once

#include "engine/platform/EngineSettings.h"
#include "engine/platform/Script.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class SdlShell;
struct Vector2;

/**
 * Runs scripts in a shell it starts under `settings` (a window, or headless). Its own commands
 * need only the engine: `tap NAME`, `tap X Y`, `drag X1 Y1 X2 Y2 SECONDS`, `pinch FACTOR`,
 * `type TEXT`, `key Backspace|Escape`, `wait SECONDS`, `clock YYYY-MM-DDTHH:MM:SS`, `pause`,
 * `resume`, `shot FILE`, `quit`, and `repeat N` … `end` around lines to run N times. When the game quits
 * by itself (its own exit button), it ends as the player's quit does and only a restart starts it again.
 * Points are on a 1080 x 1920 reference canvas with its origin at the top left, stretched over the drawing
 * area. Input goes through `Input`'s feed as a finger's would; time passes in frames of the fixed step (paced
 * to real time in a window).
 */
class ScriptRunner final : public IScriptRun
{
public:
    ScriptRunner(EngineSettings settings, ScriptedGame game);
    ~ScriptRunner() override;
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    /**
     * Starts the game and runs the script at `path`; reports on standard error as
     * "FILE:LINE: message".
     * \returns 0 when the script finished (the game quit as the player would), 1 when an `expect`
     *          was false, 2 for a fault of the script or a game that could not start.
     */
    int Run(const std::string& path);

    /**
     * Runs the script `text` against the game, starting it first when it is not running; the game
     * goes on running afterwards, for the next text or until the runner ends (saving).
     * Throws `ScriptError` for a fault of the script and `ScriptExpectationFailed` for a false
     * `expect`; `Line()` is then the line that was running.
     */
    void Execute(std::string_view text);

    /** The line that ran last. */
    int32_t Line() const { return _line; }

    /**
     * Starts the game headless on a temporary data folder, prints its `Names` on standard output
     * and ends it without a save. \returns 0, or 2 when the game could not start.
     */
    int ListNames();

    /** Every command this runner knows: the engine's, then the game's. */
    const std::vector<ScriptCommand>& Commands() const { return _commands; }

    Application& App() override;
    bool Running() const override { return _shell != nullptr; }
    void Wait(double seconds) override;
    void Tap(const GameObject& object) override;
    void Restart(bool save, const std::optional<std::string>& language) override;

    /** The shell running now; a restart replaces it. Throws `ScriptError` once the game has quit. */
    SdlShell& Shell();

private:
    void StartGame();
    void EndGame(bool save);
    void RunFrame();
    /** Runs lines `begin` to `end` (not included), each `repeat` block as many times as it says. */
    void RunLines(const std::vector<ScriptLine>& lines, const std::vector<const ScriptCommand*>& commands,
                  const std::vector<size_t>& ends, size_t begin, size_t end);

    /** A point of the reference canvas (origin top left) in screen pixels (y up). */
    Vector2 ToScreen(double x, double y);
    void TapAt(Vector2 position);
    void Drag(Vector2 from, Vector2 to, double seconds);
    void Pinch(double factor);
    void Type(const std::string& text);
    /** The mouse moved to `position`, then its wheel turned by `notches` (up, away from the player, above 0).
     */
    void Wheel(double notches, Vector2 position);
    void Key(const std::string& name);
    void SetClock(const std::string& text);
    void Shot(const std::string& path);

    std::vector<ScriptCommand> EngineCommands();

    EngineSettings _settings;
    ScriptedGame _game;
    std::vector<ScriptCommand> _commands;
    /** None once the game has quit by itself, until a restart starts it again. */
    std::unique_ptr<SdlShell> _shell;
    /** Set by `quit`: the script ends there. */
    bool _scriptQuit = false;
    int32_t _line = 0;
};

} // namespace Engine
