// Routine.h
// Routines that run across frames as C++20 coroutines, and what they can wait for.
#pragma once

#include "engine/core/Object.h"

#include <coroutine>
#include <cstdint>
#include <exception>

namespace Engine
{

class AsyncOperation;
class Component;
class RoutineRunner;

/** What the innermost routine of a running chain waits for. */
enum class RoutineWait : int32_t
{
    None = 0,
    Seconds = 1,
    NextFrame = 2,
    Operation = 3
};

/**
 * The bookkeeping of one started routine and the routines it awaits: who owns it and what it
 * waits for. It lives in the started routine's frame; the routines it awaits point to it.
 */
struct RoutineState
{
    RoutineRunner* Runner = nullptr;
    std::coroutine_handle<> Self;
    WeakRef<Component> Owner;
    uint32_t OwnerDeactivations = 0;
    uint64_t Id = 0;
    /** The suspended routine to resume when the wait is over (the innermost of the chain). */
    std::coroutine_handle<> Waiting;
    RoutineWait Wait = RoutineWait::None;
    /** The frame in which the wait began; time and frame waits end in a later frame. */
    int64_t WaitFrame = 0;
    double WaitUntil = 0;
    AsyncOperation* Operation = nullptr;
    bool Running = false;
    bool StopRequested = false;
};

/** Waits `Seconds` of game time; a wait of 0 or less still ends in the next frame. */
struct WaitForSeconds
{
    float Seconds = 0;
};

/** Waits until the routine step of the next frame. */
struct NextFrame
{
};

/**
 * A routine: a coroutine that runs across frames. Calling a routine function builds it without
 * running it; `StartRoutine` runs it on a component, and another routine runs it by awaiting it.
 * Inside, `co_await` takes:
 * - `WaitForSeconds{s}`: resumes in the first later frame at which `s` seconds of game time have
 *   passed;
 * - `NextFrame{}`: resumes in the next frame;
 * - another `Routine`: runs it at once and resumes as soon as it ends, in the same frame, so a chain
 *   of awaits costs no frames; a failure (exception) that ends it is raised again in the awaiter;
 * - an `AsyncOperation` (a web request, say): resumes as soon as the operation completes.
 * Keep awaited expressions simple (a named local or a plain call): g++ 12 mishandles temporaries
 * and capturing lambdas inside `co_await`.
 */
class Routine final
{
public:
    class promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    /** Destroys the routine's frame, and with it every routine it awaits. */
    ~Routine();

    /** Whether it holds a routine (not moved away or default-built). */
    explicit operator bool() const { return static_cast<bool>(_handle); }
    /** Whether it ran to its end (normally or by a failure). */
    bool Done() const { return _handle && _handle.done(); }

    /** Hands the frame over to the caller, who must destroy it. */
    Handle Release();

    struct ChildAwaiter;
    struct SecondsAwaiter;
    struct FrameAwaiter;
    struct OperationAwaiter;

private:
    explicit Routine(Handle handle) : _handle(handle) {}

    Handle _handle;
};

struct Routine::ChildAwaiter
{
    Handle Child;
    bool await_ready() const noexcept { return !Child || Child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const;
};

struct Routine::SecondsAwaiter
{
    float Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

struct Routine::FrameAwaiter
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

struct Routine::OperationAwaiter
{
    AsyncOperation& Operation;
    bool await_ready() const noexcept;
    void await_suspend(Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

class Routine::promise_type
{
public:
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept
    {
        struct FinalAwaiter
        {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle routine) const noexcept
            {
                const std::coroutine_handle<> awaiter = routine.promise().Continuation;
                return awaiter ? awaiter : std::noop_coroutine();
            }
            void await_resume() const noexcept {}
        };
        return FinalAwaiter{};
    }
    void return_void() {}
    void unhandled_exception() { Failure = std::current_exception(); }

    // Only the waits above may be awaited: anything else would suspend a routine that nothing resumes.
    ChildAwaiter await_transform(Routine& child) { return {child._handle}; }
    ChildAwaiter await_transform(Routine&& child) { return {child._handle}; }
    SecondsAwaiter await_transform(WaitForSeconds wait) { return {wait.Seconds}; }
    FrameAwaiter await_transform(NextFrame) { return {}; }
    OperationAwaiter await_transform(AsyncOperation& operation) { return {operation}; }

    /** The started routine's bookkeeping (used when this routine is the one started). */
    RoutineState State;
    /** The bookkeeping of the chain this routine runs in; none until it is started or awaited. */
    RoutineState* Root = nullptr;
    /** The routine awaiting this one, resumed when this one ends. */
    std::coroutine_handle<> Continuation;
    /** The failure that ended this routine, if one did. */
    std::exception_ptr Failure;
};

/**
 * Names a started routine, to stop it or ask whether it still runs. Copies name the same routine;
 * a default-built handle names none.
 */
class RoutineHandle final
{
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : _id(id) {}

    /** Whether the routine still runs (it has neither ended nor been stopped). */
    bool IsRunning() const;
    /** Stops the routine and every routine it awaits; their frames are destroyed at once. */
    void Stop() const;

private:
    uint64_t _id = 0;
};

/**
 * Starts `routine` on `component` and runs its first step before returning. It stops when the
 * component's object leaves the active hierarchy or the component is destroyed. A failure that ends
 * it is logged at exception level. An object that is not active in the hierarchy starts nothing
 * (an error line says so).
 * \returns the handle of the started routine (none when nothing started).
 */
RoutineHandle StartRoutine(Component& component, Routine routine);

/** Stops every routine started on `component`. */
void StopAllRoutines(Component& component);

} // namespace Engine
