// AsyncOperation.h
// Work that completes later (a web request, say), which a routine can await.
#pragma once

#include "engine/routine/Routine.h"

namespace Engine
{

/**
 * Base of work that a routine awaits with `co_await operation;` and that completes later, on the
 * main thread (a web request completed by the frame loop's network pump, say). One routine at a
 * time may wait on an operation.
 *
 * The deriving class calls `Complete()` once its work is over: a waiting routine resumes inside
 * that call, so it sees the results at once, in the same frame. Set every result before calling it
 * and expect the routine to do anything a step may do (start requests, destroy objects).
 *
 * A routine that is stopped while it waits lets go of the operation. An operation destroyed while
 * a routine waits on it stops that routine, which would otherwise wait for ever.
 */
class AsyncOperation
{
public:
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    /** Whether the work is over; awaiting a done operation resumes at once. */
    bool IsDone() const { return _done; }

protected:
    AsyncOperation() = default;
    virtual ~AsyncOperation();

    /** Marks the work over and resumes the routine waiting on it, if any, before returning. */
    void Complete();

private:
    friend struct Routine::OperationAwaiter;
    friend class RoutineRunner;

    bool _done = false;
    RoutineState* _waiter = nullptr;
};

} // namespace Engine
