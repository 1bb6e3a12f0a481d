// Routine.cpp
// The routine frame's ownership and the waits it can suspend on.
#include "engine/routine/Routine.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/AsyncOperation.h"
#include "engine/routine/RoutineRunner.h"

#include <utility>

namespace Engine
{

// Moves the ownership of coroutine frames and records what a suspended chain waits for. Each
// awaiter reaches the one `RoutineState` of its chain through `Root` and writes the wait there;
// `RoutineRunner` reads it later and resumes the handle in `Waiting`. Awaiting a child passes
// control straight to it, while time, frame and operation waits give control back to the runner.
// The free functions and `RoutineHandle` look up the current application's runner on each call.
Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other)
    {
        if (_handle)
            _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine()
{
    if (_handle)
        _handle.destroy();
}

Routine::Handle Routine::Release()
{
    return std::exchange(_handle, {});
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept
{
    promise_type& child = Child.promise();
    // Sharing the root lets a wait at any depth reach the state that the runner checks. The
    // continuation is what the child's final suspend resumes.
    child.Root = parent.promise().Root;
    child.Continuation = parent;
    return Child; // its first step runs now, in the awaiter's step
}

void Routine::ChildAwaiter::await_resume() const
{
    if (Child && Child.promise().Failure)
        std::rethrow_exception(Child.promise().Failure);
}

void Routine::SecondsAwaiter::await_suspend(Handle routine) const noexcept
{
    RoutineState& state = *routine.promise().Root;
    // The innermost routine is stored, not the started one, so the chain goes on exactly where it
    // stopped.
    state.Waiting = routine;
    state.Wait = RoutineWait::Seconds;
    state.WaitFrame = Time::frameCount();
    state.WaitUntil = Time::time() + Seconds;
}

void Routine::FrameAwaiter::await_suspend(Handle routine) const noexcept
{
    RoutineState& state = *routine.promise().Root;
    state.Waiting = routine;
    state.Wait = RoutineWait::NextFrame;
    state.WaitFrame = Time::frameCount();
}

bool Routine::OperationAwaiter::await_ready() const noexcept
{
    return Operation.IsDone();
}

void Routine::OperationAwaiter::await_suspend(Handle routine) const noexcept
{
    RoutineState& state = *routine.promise().Root;
    if (Operation._waiter)
    {
        Log::Error("[Routine] An operation can be awaited by one routine at a time; the second one stops.");
        // `Waiting` stays empty on this path, so the routine cannot be resumed. The flag makes the
        // runner end it as soon as this step has returned.
        state.StopRequested = true;
        return;
    }
    // Both sides point at each other, and whichever goes first must clear the other's pointer.
    Operation._waiter = &state;
    state.Operation = &Operation;
    state.Waiting = routine;
    state.Wait = RoutineWait::Operation;
}

bool RoutineHandle::IsRunning() const
{
    Application* application = Application::Current();
    return _id != 0 && application && application->GetService<RoutineRunner>().IsRunning(_id);
}

void RoutineHandle::Stop() const
{
    if (Application* application = Application::Current(); _id != 0 && application)
        application->GetService<RoutineRunner>().Stop(_id);
}

RoutineHandle StartRoutine(Component& component, Routine routine)
{
    Application* application = Application::Current();
    if (!application)
    {
        Log::Error("[Routine] No application runs routines.");
        return {};
    }
    return application->GetService<RoutineRunner>().Start(component, std::move(routine));
}

void StopAllRoutines(Component& component)
{
    if (Application* application = Application::Current())
        application->GetService<RoutineRunner>().StopAll(component);
}

} // namespace Engine
