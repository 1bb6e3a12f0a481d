// Application.h
// The frame loop: platform events, updates, routines, tweens, render; pause, resume and quit.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/FakeClock.h"
#include "engine/core/Scene.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine
{

/** The stages of a frame, in the order they run. `Update` is the scene's own. */
enum class FrameStage : int32_t
{
    PlatformEvents = 0,
    Update = 1,
    Routines = 2,
    Tweens = 3,
    Render = 4
};

/**
 * A subsystem that lives as long as its application (the routine scheduler, the tween manager,
 * the platform services). It is built on first use with the application and usually adds its
 * frame step in its constructor.
 */
class IApplicationService
{
public:
    virtual ~IApplicationService() = default;
};

/** How an application is set up. */
struct ApplicationOptions
{
    /** Use a fake wall clock that moves with the frames (tests, headless runs). */
    bool FakeClock = true;
    /** Where the fake clock starts (local time). */
    DateTime ClockStart = DateTime(2026, 1, 1, 12, 0, 0);
    /** Local time minus UTC on the fake clock. */
    TimeSpan UtcOffset;
    /** The frame step of `RunFrames` and `AdvanceSeconds`, in seconds. */
    float FixedStep = 1.0f / 60.0f;
    /** Seeds the shared random generator when set. */
    std::optional<uint32_t> Seed;
};

/**
 * The one application: owns the scene and runs its frames. Frame order: platform events →
 * `Update` of every active component → routines and delayed calls → tweens → layout and render →
 * destruction of what was destroyed. Pause and quit call every woken component's handler and then the
 * save handler (the preference store) once.
 */
class Application final
{
public:
    explicit Application(ApplicationOptions options = {});
    /** Ends the scene; the wall clock goes back to the system's. */
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /** The application alive now, or none. */
    static Application* Current();

    Scene& GetScene() { return *_scene; }
    /** The fake wall clock, or none when the system clock is used. */
    FakeClock* GetFakeClock() { return _fakeClock.get(); }

    /**
     * Adds `step` to run in `stage` of every frame, after the steps added before it. A step added
     * while its stage runs (a service first used inside a step) runs from the next frame.
     * `FrameStage::Update` belongs to the scene and takes no steps.
     */
    void AddFrameStep(FrameStage stage, std::function<void()> step);

    /**
     * The application's one service of type T, built as `T(Application&)` on first use. Services
     * outlive the scene: components may still use them in `OnDestroy`.
     */
    template <typename T> T& GetService()
    {
        static_assert(std::is_base_of_v<IApplicationService, T>);
        const std::type_index type(typeid(T));
        for (const auto& [key, service] : _services)
            if (key == type)
                return static_cast<T&>(*service);
        auto created = std::make_unique<T>(*this);
        T& service = *created;
        _services.emplace_back(type, std::move(created));
        return service;
    }

    /** A step that uses the time between frames until `deadline`; it answers whether it had work. */
    using IdleStep = std::function<bool(std::chrono::steady_clock::time_point deadline)>;
    /**
     * Adds `step` to the idle steps (the network pump has one), after those added before it; one
     * added while the idle steps run takes part at once.
     */
    void AddIdleStep(IdleStep step);
    /**
     * Spends the time until `deadline` between two frames: the idle steps use it while they have
     * work (a routine resumed by a finished download may start the next one at once), and the rest
     * is slept away. A paced loop calls it instead of sleeping.
     */
    void IdleUntil(std::chrono::steady_clock::time_point deadline);

    /** Runs one frame covering `deltaSeconds`; the fake clock, if any, moves as far. */
    void RunFrame(float deltaSeconds);
    /** Runs `count` frames of the fixed step. */
    void RunFrames(int count);
    /** Runs fixed-step frames until at least `seconds` of game time have passed. */
    void AdvanceSeconds(double seconds);
    float FixedStep() const { return _options.FixedStep; }
    /** How many frames have run to their end (drawn, when a shell draws them). */
    int64_t FramesRun() const { return _framesRun; }

    /** The application was paused (true) or resumed (false). */
    void Pause(bool paused);
    /** Asks the shell to quit after the current frame. */
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    /** Calls every quit handler, then the save handler; does nothing the second time. */
    void Quit();

    /** What pause and quit call after the components' handlers (the preference store's save). */
    void SetSaveHandler(std::function<void()> save) { _save = std::move(save); }

    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

private:
    void RunStage(FrameStage stage);
    void Save();

    ApplicationOptions _options;
    std::unique_ptr<FakeClock> _fakeClock;
    // Declared before the scene, so that the scene is torn down while its services still exist.
    std::vector<std::pair<std::type_index, std::unique_ptr<IApplicationService>>> _services;
    std::unique_ptr<Scene> _scene;
    // Deques: a step may add steps while it runs, and appending must not move the one running.
    std::array<std::deque<std::function<void()>>, 5> _steps;
    std::deque<IdleStep> _idleSteps;
    std::function<void()> _save;
    bool _quitRequested = false;
    bool _quit = false;
    int _targetFrameRate = 60;
    int64_t _framesRun = 0;
    Application* _previous;
};

} // namespace Engine
