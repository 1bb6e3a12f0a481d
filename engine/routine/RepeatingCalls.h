// RepeatingCalls.h
// Calls of a component repeated on the frame clock: first after a delay, then every period.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine
{

class Component;

/**
 * The application service behind `InvokeRepeating` and `Invoke`: runs each call in the routine
 * stage of the first frame that reaches its due time, then every period after that (a delayed
 * call only once), at most once a frame.
 */
class RepeatingCalls final : public IApplicationService
{
public:
    explicit RepeatingCalls(Application& application);

    /** \sa InvokeRepeating */
    void Add(Component& component, std::function<void()> call, float delaySeconds, float periodSeconds);
    /** \sa Invoke */
    void AddOnce(Component& component, std::function<void()> call, float delaySeconds);
    /** \sa CancelInvoke */
    void Cancel(const Component& component);

private:
    struct Call
    {
        WeakRef<Component> Owner;
        std::function<void()> Invoke;
        double Due = 0;
        /** 0 for a call that runs once. */
        float Period = 0;
        bool Cancelled = false;
    };

    void Push(Component& component, std::function<void()> call, float delaySeconds, float periodSeconds);
    void Step();

    // Held by pointer: a call may add calls while it runs, which must not move it.
    std::vector<std::unique_ptr<Call>> _calls;
};

/**
 * Calls `call` for `component` first `delaySeconds` of game time from now (in this frame's routine
 * stage when the delay is 0), then every `periodSeconds`, until the component is destroyed or
 * `CancelInvoke` is called; deactivating its object does not stop it. A failure escaping a call
 * is logged and ends only that call. A period that is not positive is refused with an error line.
 */
void InvokeRepeating(Component& component, std::function<void()> call, float delaySeconds,
                     float periodSeconds);

/**
 * Calls `call` for `component` once, `delaySeconds` of game time from now (in this frame's routine
 * stage when the delay is 0), unless the component is destroyed or `CancelInvoke` is called first;
 * deactivating its object does not stop it.
 */
void Invoke(Component& component, std::function<void()> call, float delaySeconds);

/** Cancels every repeating and delayed call of `component`. */
void CancelInvoke(Component& component);

} // namespace Engine
