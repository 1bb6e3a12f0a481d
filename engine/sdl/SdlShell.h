// SdlShell.h
// The application shell: SDL, the window and its renderer, the frame loop, events and the life cycle.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/Vector2Int.h"
#include "engine/platform/EngineSettings.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/DrawList.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace Engine
{

/**
 * Runs one application on SDL. It opens a resizable window (or, headless, a window of SDL's dummy
 * video driver drawn by the software renderer), owns the application, turns SDL's events into
 * input and life-cycle calls in the platform-events stage of every frame, and presents each frame
 * that shows something new.
 *
 * A frame whose drawings equal those presented last (`DrawList`) is neither drawn nor presented:
 * an idle screen costs its updates, routines, tweens, timers and network pump only. Exposing,
 * resizing or restoring the window, a lost render target or device, and a return from the
 * background draw the next frame whatever it shows; so does every frame while
 * `UISystem::RedrawsEveryFrame` is set.
 *
 * Pause and resume come from the window being minimised and restored, and on Android from the
 * will-enter-background and did-enter-foreground events, which an event filter handles at once:
 * Android may give the process no CPU after them. Closing the window requests a quit, and so does
 * SIGTERM or SIGINT on the desktop at the next frame (`QuitSignals`); `Run` then ends the application
 * through `Application::Quit` (quit handlers, the store's save). Android's terminate arrives on a
 * thread of its own: the filter only flags it, and `Run` quits at its next frame boundary.
 */
class SdlShell final
{
public:
    /**
     * Starts SDL under `settings` and builds the application.
     * \returns the shell, or none (with an error line) when SDL or the window cannot start.
     */
    static std::unique_ptr<SdlShell> Create(const EngineSettings& settings);
    /**
     * Parses the desktop options of `argv`.
     * \returns the settings, or none when an option is malformed (the error and the options are
     *          printed).
     */
    static std::optional<EngineSettings> ParseCommandLine(int argc, const char* const argv[]);
    /** Ends the application first, then the renderer, the window and SDL. */
    ~SdlShell();
    SdlShell(const SdlShell&) = delete;
    SdlShell& operator=(const SdlShell&) = delete;

    Application& GetApplication() { return *_application; }
    const EngineSettings& Settings() const { return _settings; }

    /**
     * Runs frames until a quit is requested, then quits the application. With a window, frames
     * take their real duration and are paced to the target frame rate, and none runs while the
     * application is paused; headless, frames take the fixed step and run as fast as they can.
     * With `EngineSettings::Frames` set, the quit comes after that many frames have run.
     */
    void Run();

    /** Whether the application is paused now (by the window or the life cycle). */
    bool Paused() const { return _paused; }
    /** Sends the application to the background (true) or brings it back, as the life cycle's events do. */
    void SetPaused(bool paused);

    SdlRenderer& Renderer() { return *_renderer; }
    SDL_Window* Window() const { return _window.get(); }
    /**
     * Saves the current frame as a PNG file: it is drawn again first, so that the file holds it even
     * when the frames since the last presented one were skipped. \returns whether it was written.
     */
    bool SaveFrame(const std::string& path);
    /** How many frames have been presented so far. */
    int64_t FramesPresented() const { return _framesPresented; }

private:
    explicit SdlShell(EngineSettings settings);
    bool Start();
    void Attach();

    /** Drains SDL's queue: the platform-events stage of every frame. */
    void PumpEvents();
    void HandleEvent(const SDL_Event& event);
    /** Pause and resume, the screen's size, and the redraw of a window whose pixels may be lost. */
    void HandleWindowEvent(uint8_t windowEvent);
    /**
     * Handles the life-cycle events as they are sent, before they queue: pause and resume at once,
     * the terminate only by a flag for the main loop, since it comes from another thread.
     */
    void HandleLifeCycleEvent(const SDL_Event& event);
    /** Gives the UI the drawing area's size and the safe area within it. */
    void UpdateScreen();
    /** Loads the bundled typefaces and makes the regular one the UI's default. */
    void LoadFonts();
    /** Draws and presents the frame, unless it shows what was presented last. */
    void RenderFrame();
    /** Writes the first presented frame's report where `--first-frame-file` asks for it. */
    void ReportFirstFrame() const;
    /**
     * Whether the loop ends before another frame: a quit requested, the system's terminate or, in a
     * counted run, its frames run; the last two request the quit.
     */
    bool QuitDue(int64_t framesRun);
    /** Waits out the rest of a frame that began at `frameStart` (a performance-counter value). */
    void WaitForNextFrame(uint64_t frameStart) const;

    static int FilterEvent(void* shell, SDL_Event* event);

    EngineSettings _settings;
    bool _videoStarted = false;
    SdlHandle<SDL_Window> _window;
    std::unique_ptr<SdlRenderer> _renderer;
    std::unique_ptr<Application> _application;
    std::unique_ptr<SdlInput> _input;
    bool _paused = false;
    // The drawings of this frame and of the frame presented last; swapped, so neither allocates again.
    DrawList _frameDrawings;
    DrawList _presentedDrawings;
    // Set when what is on screen may no longer be the frame presented last.
    bool _redrawDue = true;
    int64_t _framesPresented = 0;
    // Set by the event filter on the thread that sends SDL_APP_TERMINATING, read by the main loop.
    std::atomic<bool> _terminating = false;
};

} // namespace Engine
