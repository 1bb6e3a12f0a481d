// SdlShell.cpp
// SDL start-up, the window, the frame loop and the translation of SDL's events.
#include "engine/sdl/SdlShell.h"

#include "engine/core/Log.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fmt/format.h>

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

} // namespace

SdlShell::SdlShell(const EngineSettings& settings) : _settings(settings)
{
}

std::unique_ptr<SdlShell> SdlShell::Create(const EngineSettings& settings)
{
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

SdlShell::~SdlShell()
{
    // The scene's textures hold uploads of this renderer: the application goes first.
    _application.reset();
    SDL_DelEventWatch(&SdlShell::FilterEvent, this);
    if (_renderer)
        SDL_DestroyRenderer(_renderer);
    if (_window)
        SDL_DestroyWindow(_window);
    if (_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlShell::Start()
{
    // Android's back button arrives as a key instead of ending the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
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

    const Uint32 windowFlags = _settings.Headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    _window = SDL_CreateWindow("Wordframe", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _settings.Width,
                               _settings.Height, windowFlags);
    if (!_window)
    {
        LogSdlError("Could not open the window");
        return false;
    }
    // The software renderer is the headless one: with no flags SDL would pick OpenGL.
    if (!_settings.Headless)
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
    if (!_renderer)
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer)
    {
        LogSdlError("Could not create a renderer");
        return false;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlShell::Attach()
{
    _application = std::make_unique<Application>(_settings.ToApplicationOptions());
    // Opened before the first frame, so that an unreadable store is dealt with at start-up.
    _application->GetService<Preferences>();
    _application->AddFrameStep(FrameStage::PlatformEvents, [this] { PumpEvents(); });
    _application->AddFrameStep(FrameStage::Render, [this] { RenderFrame(); });
    SDL_AddEventWatch(&SdlShell::FilterEvent, this);
}

void SdlShell::Run()
{
    const double counterSeconds = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t previousStart = SDL_GetPerformanceCounter();
    while (!_application->QuitRequested())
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
        const float realSeconds = static_cast<float>(static_cast<double>(start - previousStart) * counterSeconds);
        previousStart = start;
        _application->RunFrame(_settings.Headless ? _application->FixedStep()
                                                  : std::min(realSeconds, MaximumFrameSeconds));
        if (!_settings.Headless)
            WaitForNextFrame(start);
    }
    _application->Quit();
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
    const uint64_t milliseconds = (frameTicks - elapsed) * 1000 / SDL_GetPerformanceFrequency();
    SDL_Delay(static_cast<Uint32>(milliseconds));
}

void SdlShell::PumpEvents()
{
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
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
            SetPaused(true);
        else if (event.window.event == SDL_WINDOWEVENT_RESTORED)
            SetPaused(false);
        return;
    default:
        return;
    }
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
        // The system ends the process right after this event: no later frame would quit.
        _application->RequestQuit();
        _application->Quit();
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
    _application->Pause(paused);
}

void SdlShell::RenderFrame()
{
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    SDL_RenderPresent(_renderer);
}

Vector2Int SdlShell::OutputSize() const
{
    Vector2Int size;
    SDL_GetRendererOutputSize(_renderer, &size.x, &size.y);
    return size;
}

std::vector<uint8_t> SdlShell::ReadFrame() const
{
    const auto [width, height] = OutputSize();
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0)
    {
        LogSdlError("Could not read the frame back");
        return {};
    }
    return pixels;
}

bool SdlShell::SaveFrame(const std::string& path) const
{
    std::vector<uint8_t> pixels = ReadFrame();
    if (pixels.empty())
        return false;
    const auto [width, height] = OutputSize();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved)
        LogSdlError(fmt::format("Could not save the frame to {}", path));
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace Engine
