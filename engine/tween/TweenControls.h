// TweenControls.h
// What every tween handle offers: id, auto-kill, completion callback, complete, restart, kill.
#pragma once

#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

namespace Engine
{

/**
 * The controls shared by `Tween` and `Sequence`. A handle does not own what it names: once the
 * tween has been killed (or completed with auto-kill on) every control does nothing.
 */
template <typename Self> class TweenControls
{
public:
    /** Tags it, for `Tweens::Complete(id)` and `Tweens::Kill(id)`. */
    Self& SetId(int32_t id)
    {
        return Set([id](TweenCore& core) { core.Id = id; });
    }
    /** Off: it stays after completing, so that it can be restarted (kill it when done with it). */
    Self& SetAutoKill(bool autoKill)
    {
        return Set([autoKill](TweenCore& core) { core.AutoKill = autoKill; });
    }
    /** Called once when it completes, unless completed without callbacks. */
    Self& OnComplete(std::function<void()> callback)
    {
        if (const auto core = _core.lock())
            core->OnComplete = std::move(callback);
        return self();
    }

    /** Jumps to the end: final values, and with `withCallbacks` every callback not yet run. */
    void Complete(bool withCallbacks = true) const
    {
        if (const auto core = Alive())
            core->Goto(std::numeric_limits<double>::infinity(), withCallbacks);
    }
    /** Back to the start values, and plays again from the beginning (its delay included). */
    void Restart() const
    {
        if (const auto core = Alive())
        {
            core->Reset();
            core->HoldFrame = Time::frameCount();
        }
    }
    /** Ends it where it is, with no callback. */
    void Kill() const
    {
        if (const auto core = Alive())
            core->Killed = true;
    }

    /** Whether it still exists (not killed; a completed tween with auto-kill off is active). */
    bool IsActive() const { return Alive() != nullptr; }
    /** Whether it has reached its end. */
    bool IsComplete() const
    {
        const auto core = Alive();
        return core && core->Completed;
    }

protected:
    TweenControls() = default;
    explicit TweenControls(std::weak_ptr<TweenCore> core) : _core(std::move(core)) {}

    std::shared_ptr<TweenCore> Alive() const
    {
        auto core = _core.lock();
        return core && !core->Killed ? core : nullptr;
    }

    std::weak_ptr<TweenCore> _core;

private:
    template <typename Change> Self& Set(const Change& change)
    {
        if (const auto core = _core.lock())
            change(*core);
        return self();
    }
    Self& self() { return static_cast<Self&>(*this); }
};

} // namespace Engine
