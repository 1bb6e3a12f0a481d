// RoutineRunner.h
// The application service that starts, steps, resumes and stops routines.
#pragma once

#include "engine/core/Application.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <vector>

namespace Engine
{

/**
 * Runs the started routines: resumes those whose wait is over in the frame's routine stage, and
 * those whose operation completed at once. Game code uses `StartRoutine`, `StopAllRoutines` and
 * `RoutineHandle`, which reach this service of the current application.
 */
class RoutineRunner final : public IApplicationService
{
public:
    explicit RoutineRunner(Application& application);
    /** Destroys the frames of routines still running. */
    ~RoutineRunner() override;

    /** \sa StartRoutine */
    RoutineHandle Start(Component& component, Routine routine);
    /** Stops the routine with this id, if it still runs. */
    void Stop(uint64_t id);
    void StopAll(const Component& component);
    bool IsRunning(uint64_t id) const;
    /** How many routines run now. */
    size_t RunningCount() const;

    /** Resumes the routine of `state` unless its owner is gone or it was asked to stop. */
    void Resume(RoutineState& state);
    /** Ends a routine that waits (destroying its frames); one that runs ends when its step suspends. */
    void End(RoutineState& state);

private:
    /** The frame's routine step: resumes every routine whose time or frame wait is over. */
    void Step();
    RoutineState* Find(uint64_t id) const;

    std::vector<Routine::Handle> _routines;
    bool _hasEnded = false;
};

} // namespace Engine
