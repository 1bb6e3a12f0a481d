// RoutineRunner.cpp
// Starting, stepping, resuming and ending routines.
#include "engine/routine/RoutineRunner.h"

#include "engine/core/Dispatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/AsyncOperation.h"

#include <algorithm>
#include <fmt/format.h>
#include <utility>

namespace Engine
{

namespace
{

// Keeps a wait of 1 s at 60 frames despite the rounding of summed frame times.
constexpr double TimeTolerance = 1e-6;
constexpr size_t ReservedRoutines = 1024;

// Incremented before use, so 0 stays free for handles that name nothing. All runners share it, so
// a handle from an earlier runner does not match a routine of a later one.
uint64_t nextRoutineId = 0;

// Compares the count taken at the start instead of asking whether the owner is active now, so an
// object switched off and on again between two checks still ends its routines.
bool OwnerActive(const RoutineState& state)
{
    const Component* owner = state.Owner.Get();
    return owner && owner->DeactivationCount() == state.OwnerDeactivations;
}

// Operation waits are never over here, since `AsyncOperation::Complete` resumes them directly. The
// frame test keeps a wait of 0 s from ending in the frame it began. For a wait until 6.0, a summed
// clock of 5.9999995 passes thanks to the tolerance instead of costing one more frame.
bool WaitIsOver(const RoutineState& state, int64_t frame, double now)
{
    switch (state.Wait)
    {
    case RoutineWait::None:
    case RoutineWait::Operation:
        return false;
    case RoutineWait::Seconds:
        return frame > state.WaitFrame && now + TimeTolerance >= state.WaitUntil;
    case RoutineWait::NextFrame:
        return frame > state.WaitFrame;
    }
    return false;
}

Routine::Handle HandleOf(const RoutineState& state)
{
    return Routine::Handle::from_address(state.Self.address());
}

} // namespace

RoutineRunner::RoutineRunner(Application& application)
{
    _routines.reserve(ReservedRoutines);
    application.AddFrameStep(FrameStage::Routines, [this] { Step(); });
}

RoutineRunner::~RoutineRunner()
{
    // Taken out first, so that what the frames' locals do on destruction finds no routine.
    const std::vector<Routine::Handle> routines = std::exchange(_routines, {});
    for (const Routine::Handle handle : routines)
    {
        if (!handle)
            continue;
        // The operation may outlive this runner, and its waiter pointer would then lead into a
        // destroyed frame.
        if (AsyncOperation* operation = handle.promise().State.Operation)
            operation->_waiter = nullptr;
        handle.destroy();
    }
}

RoutineHandle RoutineRunner::Start(Component& component, Routine routine)
{
    if (!routine || routine.Done())
    {
        Log::Error("[Routine] Only a routine that has not run can be started.");
        return {};
    }
    if (component.IsDestroyed() || !component.GetGameObject().ActiveInHierarchy())
    {
        Log::Error(fmt::format("[Routine] Cannot start a routine on '{0}': the object is inactive.",
                               component.GetGameObject().Name()));
        return {};
    }
    // From here the list owns the frame, and `End` or the destructor must destroy it. The state
    // lives inside that same frame, so its address stays fixed while the handle is copied about.
    const Routine::Handle handle = routine.Release();
    RoutineState& state = handle.promise().State;
    state.Runner = this;
    state.Self = handle;
    state.Owner = &component;
    state.OwnerDeactivations = component.DeactivationCount();
    state.Id = ++nextRoutineId;
    state.Waiting = handle;
    handle.promise().Root = &state;
    _routines.push_back(handle);

    const uint64_t id = state.Id; // the state may be gone after the first step
    Resume(state);
    return RoutineHandle(id);
}

void RoutineRunner::Stop(uint64_t id)
{
    if (RoutineState* state = Find(id))
        End(*state);
}

void RoutineRunner::StopAll(const Component& component)
{
    // Index loop: destroyed frames may start routines.
    for (size_t i = 0; i < _routines.size(); ++i)
        if (const Routine::Handle handle = _routines[i];
            handle && handle.promise().State.Owner.Get() == &component)
            End(handle.promise().State);
}

bool RoutineRunner::IsRunning(uint64_t id) const
{
    const RoutineState* state = Find(id);
    // A routine stopped during its own step keeps its frame until the step suspends, but already
    // counts as ended.
    return state && !state->StopRequested;
}

size_t RoutineRunner::RunningCount() const
{
    return static_cast<size_t>(std::count_if(_routines.begin(), _routines.end(), [](Routine::Handle handle) {
        return handle && !handle.promise().State.StopRequested;
    }));
}

void RoutineRunner::Resume(RoutineState& state)
{
    // An operation can complete after the owner was deactivated but before `Step` noticed, so this
    // is checked here as well.
    if (state.StopRequested || !OwnerActive(state))
    {
        End(state);
        return;
    }
    // The old wait is cleared before resuming because the routine may record a new one, or destroy
    // this operation, during the step. Clearing it afterwards would wipe the new wait.
    if (state.Operation)
        state.Operation->_waiter = nullptr;
    state.Operation = nullptr;
    state.Wait = RoutineWait::None;
    const std::coroutine_handle<> waiting = std::exchange(state.Waiting, {});
    // While this is set, `End` only flags the routine, so code inside the step can stop its own
    // routine without destroying the frame it runs in.
    state.Running = true;
    waiting.resume();
    state.Running = false;

    const Routine::Handle self = HandleOf(state);
    // Only the started routine's failure arrives here; a child's is raised again in its awaiter,
    // which may catch it. Rethrowing inside `Dispatch` keeps it from escaping into the frame loop
    // or into the code that completed an operation.
    if (self.done() && self.promise().Failure)
        Dispatch([failure = self.promise().Failure] { std::rethrow_exception(failure); });
    if (self.done() || state.StopRequested || !OwnerActive(state))
        End(state);
}

// The state must belong to a routine still in the list, as the search result is used unchecked.
// The slot is emptied, not erased, because `Step` and `StopAll` may be walking the list by index.
// The state is part of the destroyed frame, so callers must not touch it after this returns unless
// the routine was running.
void RoutineRunner::End(RoutineState& state)
{
    if (state.Running)
    {
        state.StopRequested = true;
        return;
    }
    if (state.Operation)
        state.Operation->_waiter = nullptr;
    const Routine::Handle self = HandleOf(state);
    // The slot is cleared before the frame goes, so that its locals' destructors cannot reach it.
    *std::find(_routines.begin(), _routines.end(), self) = Routine::Handle{};
    _hasEnded = true;
    self.destroy();
}

void RoutineRunner::Step()
{
    const int64_t frame = Time::frameCount();
    const double now = Time::time();
    // Index loop: a step may start routines, which appends to the list.
    for (size_t i = 0; i < _routines.size(); ++i)
    {
        // Copied, not referenced, because a routine started during this pass may make the list
        // reallocate.
        const Routine::Handle handle = _routines[i];
        if (!handle)
            continue;
        RoutineState& state = handle.promise().State;
        if (state.StopRequested || !OwnerActive(state))
            End(state);
        else if (WaitIsOver(state, frame, now))
            Resume(state);
    }
    if (_hasEnded)
    {
        // Empty slots are removed only after the loop, when no index into the list is in use here.
        std::erase(_routines, Routine::Handle{});
        _hasEnded = false;
    }
}

RoutineState* RoutineRunner::Find(uint64_t id) const
{
    for (const Routine::Handle handle : _routines)
        if (handle && handle.promise().State.Id == id)
            return &handle.promise().State;
    return nullptr;
}

} // namespace Engine
