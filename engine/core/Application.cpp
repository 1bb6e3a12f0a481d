// Application.cpp
// The frame loop and the application's life cycle.
#include "engine/core/Application.h"

#include "engine/core/Clock.h"
#include "engine/core/Dispatch.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <cmath>
#include <thread>

namespace Engine
{

namespace
{

// Runs frames over one scene: the time and the fake clock move first, then the stages run in
// order, and destroyed objects go last. Applications may nest: each constructor keeps the previous
// value of this pointer and its destructor puts that back, so they must end in reverse order of
// creation. Pause and quit reach the scene's components before the save handler, so the save
// includes what those handlers changed.
Application* currentApplication = nullptr;

} // namespace

Application::Application(ApplicationOptions options) : _options(options), _previous(currentApplication)
{
    Time::Reset();
    if (_options.Seed)
        Random::Seed(*_options.Seed);
    if (_options.FakeClock)
    {
        _fakeClock = std::make_unique<FakeClock>(_options.ClockStart, _options.UtcOffset);
        Clock::Use(*_fakeClock);
    }
    _scene = std::make_unique<Scene>();
    currentApplication = this;
}

Application::~Application()
{
    // Must go explicitly: the services are emptied in this body, before any member is destroyed,
    // and `OnDestroy` may still use them.
    _scene.reset();
    // Newest first: a service may use the ones that existed when it was built.
    while (!_services.empty())
        _services.pop_back();
    if (_fakeClock)
        Clock::Reset();
    currentApplication = _previous;
}

Application* Application::Current()
{
    return currentApplication;
}

void Application::AddFrameStep(FrameStage stage, std::function<void()> step)
{
    if (stage == FrameStage::Update)
    {
        Log::Error("[Application] The update stage belongs to the scene.");
        return;
    }
    _steps[static_cast<size_t>(stage)].push_back(std::move(step));
}

void Application::AddIdleStep(IdleStep step)
{
    _idleSteps.push_back(std::move(step));
}

void Application::IdleUntil(std::chrono::steady_clock::time_point deadline)
{
    while (std::chrono::steady_clock::now() < deadline)
    {
        bool worked = false;
        // The size is read again each round, which lets in steps added meanwhile. The call stands
        // left of `||`, so a step runs even when an earlier one had work.
        for (size_t i = 0; i < _idleSteps.size(); ++i)
            Dispatch([&] { worked = _idleSteps[i](deadline) || worked; });
        if (!worked)
            break;
    }
    std::this_thread::sleep_until(deadline);
}

void Application::RunStage(FrameStage stage)
{
    auto& steps = _steps[static_cast<size_t>(stage)];
    // Those added meanwhile wait for the next frame.
    const size_t count = steps.size();
    for (size_t i = 0; i < count; ++i)
        Dispatch(steps[i]);
}

void Application::RunFrame(float deltaSeconds)
{
    Time::BeginFrame(deltaSeconds);
    if (_fakeClock)
        _fakeClock->Advance(TimeSpan::FromSeconds(deltaSeconds));
    RunStage(FrameStage::PlatformEvents);
    _scene->Update();
    RunStage(FrameStage::Routines);
    RunStage(FrameStage::Tweens);
    RunStage(FrameStage::Render);
    _scene->FlushDestroyed();
    ++_framesRun;
}

void Application::RunFrames(int count)
{
    for (int i = 0; i < count; ++i)
        RunFrame(_options.FixedStep);
}

void Application::AdvanceSeconds(double seconds)
{
    // A small tolerance keeps 1.0 s at 60 fps at 60 frames despite rounding.
    const int frames = static_cast<int>(std::ceil(seconds / _options.FixedStep - 1e-6));
    // At 60 fps, 0.02 s is 1.2 steps and runs 2 frames; zero or negative seconds run none.
    RunFrames(frames);
}

void Application::Pause(bool paused)
{
    _scene->BroadcastApplicationPause(paused);
    if (paused)
        Save();
}

void Application::Quit()
{
    if (_quit)
        return;
    // Set before the broadcast, so a handler that calls `Quit` again returns at once.
    _quit = true;
    _scene->BroadcastApplicationQuit();
    Save();
}

void Application::Save()
{
    if (_save)
        Dispatch(_save);
}

} // namespace Engine
