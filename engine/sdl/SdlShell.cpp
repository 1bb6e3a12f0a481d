// SdlShell.cpp
// SDL start-up, the window, the frame loop and the translation of SDL's events.
#include "engine/sdl/SdlShell.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "engine/sdl/ImageDecoder.h"
#include "engine/sdl/QuitSignals.h"
#include "engine/sdl/SdlBackends.h"
#include "engine/sdl/SdlFont.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Input.h"
#include "engine/ui/UISystem.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace Engine
{

namespace
{

// A frame longer than this (a stall, a debugger break) is counted as this long, so that tweens and
// timers do not leap.
constexpr float MaximumFrameSeconds = 1.0f / 3.0f;

void LogSdlError(std::string_view what)
{
    Log::Error(fmt::format("[SdlShell] {}: {}", what, SDL_GetError()));
}

/** The peak resident memory of the process so far in kB (VmHWM), or 0 where the system does not say. */
long PeakResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

} // namespace

SdlShell::SdlShell(EngineSettings settings) : _settings(std::move(settings)) {}

std::unique_ptr<SdlShell> SdlShell::Create(const EngineSettings& settings)
{
    SdlBackends::Install();
    EngineSettings::Use(settings);
    if (settings.DataDir)
        PersistentData::SetPath(*settings.DataDir);
    if (settings.AssetsDir)
        Resources::SetRoot(*settings.AssetsDir);
    std::unique_ptr<SdlShell> shell(new SdlShell(settings));
    if (!shell->Start())
        return nullptr;
    shell->Attach();
    return shell;
}

std::optional<EngineSettings> SdlShell::ParseCommandLine(int argc, const char* const argv[])
{
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    std::string error;
    auto settings = EngineSettings::FromCommandLine(args, error);
    if (!settings)
        fmt::print(stderr, "{}\n{}\n", error, EngineSettings::Usage());
    return settings;
}

SdlShell::~SdlShell()
{
    // The scene's textures hold uploads of this renderer: the application goes first.
    _application.reset();
    SDL_DelEventWatch(&SdlShell::FilterEvent, this);
    _renderer.reset();
    _window.reset();
    if (_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlShell::Start()
{
    // Android's back button arrives as a key instead of ending the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    QuitSignals::Install();
    if (_settings.Headless)
    {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        LogSdlError("Could not start SDL's video");
        return false;
    }
    _videoStarted = true;

    const Uint32 windowFlags =
        _settings.Headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    _window.reset(SDL_CreateWindow("Wordframe", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   _settings.Width, _settings.Height, windowFlags));
    if (!_window)
    {
        LogSdlError("Could not open the window");
        return false;
    }
    _renderer = SdlRenderer::Create(_window.get(), _settings.Headless);
    return _renderer != nullptr;
}

void SdlShell::Attach()
{
    _application = std::make_unique<Application>(_settings.ToApplicationOptions());
    // Opened before the first frame, so that an unreadable store is dealt with at start-up.
    _application->GetService<Preferences>();
    // Events first, so that what they feed is applied in this frame; drawing after the UI's layout.
    _application->AddFrameStep(FrameStage::PlatformEvents, [this] { PumpEvents(); });
    _input = std::make_unique<SdlInput>(_application->GetService<Input>());
    _application->GetService<UISystem>();
    _application->AddFrameStep(FrameStage::Render, [this] { RenderFrame(); });
    UpdateScreen();
    LoadFonts();
    SDL_AddEventWatch(&SdlShell::FilterEvent, this);
}

void SdlShell::Run()
{
    const double counterSeconds = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t previousStart = SDL_GetPerformanceCounter();
    int64_t framesRun = 0;
    while (!QuitDue(framesRun))
    {
        if (_paused && !_settings.Headless)
        {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, 100))
                HandleEvent(event);
            previousStart = SDL_GetPerformanceCounter(); // the paused time is no frame's time
            continue;
        }
        const uint64_t start = SDL_GetPerformanceCounter();
        const float realSeconds =
            static_cast<float>(static_cast<double>(start - previousStart) * counterSeconds);
        previousStart = start;
        _application->RunFrame(_settings.Headless ? _application->FixedStep()
                                                  : std::min(realSeconds, MaximumFrameSeconds));
        ++framesRun;
        // A counted run ends with its last frame, not a frame's time after it.
        const bool lastCounted = _settings.Frames && framesRun == *_settings.Frames;
        if (!_settings.Headless && !lastCounted)
            WaitForNextFrame(start);
    }
    _application->Quit();
}

bool SdlShell::QuitDue(int64_t framesRun)
{
    // A counted run and the system's terminate end the way the player's quit does, through the quit
    // handlers.
    if (_terminating.load() || (_settings.Frames && framesRun == *_settings.Frames))
        _application->RequestQuit();
    return _application->QuitRequested();
}

void SdlShell::WaitForNextFrame(uint64_t frameStart) const
{
    const int framesPerSecond = _application->TargetFrameRate();
    if (framesPerSecond <= 0)
        return;
    const uint64_t frameTicks = SDL_GetPerformanceFrequency() / static_cast<uint64_t>(framesPerSecond);
    const uint64_t elapsed = SDL_GetPerformanceCounter() - frameStart;
    if (elapsed >= frameTicks)
        return;
    const uint64_t microseconds = (frameTicks - elapsed) * 1'000'000 / SDL_GetPerformanceFrequency();
    // The network pump carries downloads through this time; what it leaves is slept away.
    _application->IdleUntil(std::chrono::steady_clock::now() + std::chrono::microseconds(microseconds));
}

void SdlShell::PumpEvents()
{
    if (QuitSignals::Received())
        _application->RequestQuit(); // SIGTERM or SIGINT: the quit of the player's own
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
}

void SdlShell::HandleEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_QUIT:
        _application->RequestQuit();
        return;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window.event);
        return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        _redrawDue = true; // what the window showed is gone
        return;
    default:
    {
        Vector2Int windowSize;
        SDL_GetWindowSize(_window.get(), &windowSize.x, &windowSize.y);
        _input->Handle(event, windowSize, _renderer->OutputSize());
        return;
    }
    }
}

void SdlShell::HandleWindowEvent(uint8_t windowEvent)
{
    switch (windowEvent)
    {
    case SDL_WINDOWEVENT_MINIMIZED:
        SetPaused(true);
        return;
    case SDL_WINDOWEVENT_RESTORED:
        SetPaused(false);
        _redrawDue = true;
        return;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        UpdateScreen();
        _redrawDue = true;
        return;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
        // The system may have lost the window's pixels: nothing guarantees that it kept the last frame.
        _redrawDue = true;
        return;
    default:
        return;
    }
}

void SdlShell::UpdateScreen()
{
    const Vector2Int size = _renderer->OutputSize();
    Input& input = _application->GetService<Input>();
    input.SetScreenSize({static_cast<float>(size.x), static_cast<float>(size.y)});
    if (!_settings.SafeArea)
        return;
    // The insets count from the edges; the safe area is a rectangle with y up from the bottom.
    const SafeAreaInsets insets = *_settings.SafeArea;
    input.SetSafeArea(Rect{static_cast<float>(insets.Left), static_cast<float>(insets.Bottom),
                           static_cast<float>(std::max(0, size.x - insets.Left - insets.Right)),
                           static_cast<float>(std::max(0, size.y - insets.Top - insets.Bottom))});
}

void SdlShell::LoadFonts()
{
    Fonts& fonts = _application->GetService<Fonts>();
    std::error_code error;
    const std::filesystem::path folder = Files::Join(Resources::Root(), "Fonts");
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    {
        const std::filesystem::path& path = entry.path();
        if (path.extension() != ".ttf")
            continue;
        if (auto font = SdlFont::Load(path.string()))
            fonts.Add("Fonts/" + path.stem().string(), std::move(font));
    }
    if (error)
        Log::Error(fmt::format("[SdlShell] The fonts folder {0} cannot be read: {1}", folder.string(),
                               error.message()));
    _application->GetService<UISystem>().SetDefaultFont(fonts.Get(Fonts::Regular));
}

int SdlShell::FilterEvent(void* shell, SDL_Event* event)
{
    static_cast<SdlShell*>(shell)->HandleLifeCycleEvent(*event);
    return 1; // the queue keeps it; the frame's pump ignores it
}

void SdlShell::HandleLifeCycleEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true);
        return;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false);
        return;
    case SDL_APP_TERMINATING:
        // Android sends it from its own thread, maybe while a frame runs on the main one, and waits for
        // the main thread to end: the main loop quits (and saves) at its next frame boundary.
        _terminating.store(true);
        return;
    default:
        return;
    }
}

void SdlShell::SetPaused(bool paused)
{
    if (paused == _paused)
        return;
    _paused = paused;
    // Back from the background, the window's surface may be a new one.
    if (!paused)
        _redrawDue = true;
    _application->Pause(paused);
}

void SdlShell::RenderFrame()
{
    const UISystem& ui = _application->GetService<UISystem>();
    _frameDrawings.Record(ui, _renderer->OutputSize());
    if (!_redrawDue && !ui.RedrawsEveryFrame() && _frameDrawings == _presentedDrawings)
        return;
    _renderer->Render(ui);
    _renderer->Present();
    if (_framesPresented == 0)
        ReportFirstFrame();
    ++_framesPresented;
    std::swap(_frameDrawings, _presentedDrawings);
    _redrawDue = false;
}

void SdlShell::ReportFirstFrame() const
{
    if (!_settings.FirstFrameFile)
        return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::ofstream report(*_settings.FirstFrameFile);
    report << std::chrono::duration_cast<std::chrono::microseconds>(now).count() << ' '
           << PeakResidentKilobytes() << '\n';
    if (!report.flush())
        Log::Error(fmt::format("[SdlShell] The first frame's report cannot be written to {}",
                               *_settings.FirstFrameFile));
}

bool SdlShell::SaveFrame(const std::string& path)
{
    // After a present the back buffer's pixels are undefined, and skipped frames drew none.
    _renderer->Render(_application->GetService<UISystem>());
    const std::vector<uint8_t> pixels = _renderer->ReadPixels();
    const auto [width, height] = _renderer->OutputSize();
    return !pixels.empty() && ImageDecoder::SavePng(width, height, pixels, path);
}

} // namespace Engine
