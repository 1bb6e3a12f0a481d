// RoutineUtils.h
// Starting routines that report their end or failure to a callback, and delayed actions.
#pragma once

#include "engine/routine/Routine.h"

#include <exception>
#include <functional>

namespace Engine
{
class Component;
}

namespace VantorelLab
{

/** Routines that report how they ended, and actions run after a delay of game time. */
class RoutineUtils final
{
public:
    /** Receives the failure that ended a routine (valid during the call), or none when it ended well. */
    using DoneCallback = std::function<void(const std::exception* failure)>;

    RoutineUtils() = delete;

    /**
     * Starts `RunThrowingIterator(routine, done)` on `component`.
     * \returns the handle of the started wrapper.
     */
    static Engine::RoutineHandle StartThrowingRoutine(Engine::Component& component, Engine::Routine routine,
                                                      DoneCallback done);
    /**
     * Runs `routine` to its end and then calls `done` exactly once: with the failure that ended it,
     * or with none. The failure goes no further.
     */
    static Engine::Routine RunThrowingIterator(Engine::Routine routine, DoneCallback done);
    /**
     * Runs `action` once, `delay` seconds of game time from now and never during this call, as a
     * routine on `component`: it is dropped when the component's object is deactivated or destroyed.
     */
    static void Schedule(Engine::Component& component, std::function<void()> action, float delay);

private:
    static Engine::Routine DelayedRoutine(std::function<void()> action, float delay);
};

} // namespace VantorelLab
