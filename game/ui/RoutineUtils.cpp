// RoutineUtils.cpp
// The throwing-routine wrapper and the delayed action.
#include "game/ui/RoutineUtils.h"

#include <stdexcept>
#include <utility>

namespace VantorelLab
{

// Wraps a routine so that its end or its exception reaches a callback, and runs an action after a
// delay. Both starters move their arguments into a coroutine that takes them by value, so these
// stay alive in its frame while it is suspended.
Engine::RoutineHandle RoutineUtils::StartThrowingRoutine(Engine::Component& component,
                                                         Engine::Routine routine, DoneCallback done)
{
    return Engine::StartRoutine(component, RunThrowingIterator(std::move(routine), std::move(done)));
}

Engine::Routine RoutineUtils::RunThrowingIterator(Engine::Routine routine, DoneCallback done)
{
    try
    {
        co_await routine;
    }
    catch (const std::exception& failure)
    {
        if (done)
            done(&failure);
        co_return;
    }
    catch (...)
    {
        const std::runtime_error unknown("Unknown failure");
        if (done)
            done(&unknown);
        co_return;
    }
    // Outside the try block, so an exception thrown by this last call is not caught above and
    // cannot lead to a second call.
    if (done)
        done(nullptr);
}

void RoutineUtils::Schedule(Engine::Component& component, std::function<void()> action, float delay)
{
    Engine::StartRoutine(component, DelayedRoutine(std::move(action), delay));
}

Engine::Routine RoutineUtils::DelayedRoutine(std::function<void()> action, float delay)
{
    co_await Engine::WaitForSeconds{delay};
    action();
}

} // namespace VantorelLab
