// AsyncOperation.cpp
// Completing an awaited operation resumes its routine; destroying it stops that routine.
#include "engine/routine/AsyncOperation.h"

#include "engine/routine/RoutineRunner.h"

namespace Engine
{

AsyncOperation::~AsyncOperation()
{
    if (!_waiter)
        return;
    RoutineState& waiter = *_waiter;
    _waiter = nullptr;
    waiter.Operation = nullptr;
    waiter.Runner->End(waiter);
}

void AsyncOperation::Complete()
{
    _done = true;
    if (_waiter)
        _waiter->Runner->Resume(*_waiter);
}

} // namespace Engine
