// RepeatingCalls.cpp
// Running the repeating calls on the frame clock.
#include "engine/routine/RepeatingCalls.h"

#include "engine/core/Component.h"
#include "engine/core/Dispatch.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

namespace Engine
{

namespace
{

// The same tolerance as the routines' time waits: 300 s at 60 fps is 18,000 frames.
constexpr double TimeTolerance = 1e-6;

// Looks the service up on each call, so nothing here keeps a pointer past the application's life.
// Null tells the caller to drop the request.
RepeatingCalls* CurrentCalls(const char* caller)
{
    Application* application = Application::Current();
    if (!application)
    {
        Log::Error(fmt::format("[{0}] No application runs repeating calls.", caller));
        return nullptr;
    }
    return &application->GetService<RepeatingCalls>();
}

} // namespace

RepeatingCalls::RepeatingCalls(Application& application)
{
    _calls.reserve(64);
    // The step captures `this`, so the service must live as long as the application runs its frame
    // steps.
    application.AddFrameStep(FrameStage::Routines, [this] { Step(); });
}

void RepeatingCalls::Add(Component& component, std::function<void()> call, float delaySeconds,
                         float periodSeconds)
{
    // Written as a negation so that NaN is refused too. Zero must not get through, because `Step`
    // takes a period of 0 as a call that runs once.
    if (!(periodSeconds > 0))
    {
        Log::Error(fmt::format("[InvokeRepeating] The period must be positive, not {0}.", periodSeconds));
        return;
    }
    Push(component, std::move(call), delaySeconds, periodSeconds);
}

void RepeatingCalls::AddOnce(Component& component, std::function<void()> call, float delaySeconds)
{
    Push(component, std::move(call), delaySeconds, 0);
}

void RepeatingCalls::Push(Component& component, std::function<void()> call, float delaySeconds,
                          float periodSeconds)
{
    auto added = std::make_unique<Call>();
    added->Owner = &component;
    added->Invoke = std::move(call);
    added->Due = Time::time() + delaySeconds;
    added->Period = periodSeconds;
    _calls.push_back(std::move(added));
}

// Only marks the calls: `Step` may be running one of them, and erasing it here would destroy the
// function in use and shift the indices of the loop.
void RepeatingCalls::Cancel(const Component& component)
{
    for (const auto& call : _calls)
        if (call->Owner.Get() == &component)
            call->Cancelled = true;
}

void RepeatingCalls::Step()
{
    const double now = Time::time();
    bool ended = false;
    // Index loop: a call may add calls, which appends to the list.
    for (size_t i = 0; i < _calls.size(); ++i)
    {
        Call& call = *_calls[i];
        const Component* owner = call.Owner.Get();
        if (!owner || owner->IsDestroyed())
            call.Cancelled = true;
        if (call.Cancelled)
        {
            ended = true;
            continue;
        }
        if (now + TimeTolerance < call.Due)
            continue;
        // Due advances by the period, not from `now`, so late frames cause no drift and missed
        // turns are made up one per frame. With Due 1.0, a period of 0.5 and `now` 2.2, the call
        // runs in this frame and the next two short ones, until Due is 2.5.
        call.Due += call.Period;
        // A one-off call is over once it has run.
        call.Cancelled = call.Period == 0;
        Dispatch(call.Invoke);
    }
    // A one-off call that ran in this pass does not set `ended`; the next step finds it marked and
    // erases it at the latest.
    if (ended)
        std::erase_if(_calls, [](const auto& call) { return call->Cancelled; });
}

void InvokeRepeating(Component& component, std::function<void()> call, float delaySeconds,
                     float periodSeconds)
{
    if (RepeatingCalls* calls = CurrentCalls("InvokeRepeating"))
        calls->Add(component, std::move(call), delaySeconds, periodSeconds);
}

void Invoke(Component& component, std::function<void()> call, float delaySeconds)
{
    if (RepeatingCalls* calls = CurrentCalls("Invoke"))
        calls->AddOnce(component, std::move(call), delaySeconds);
}

void CancelInvoke(Component& component)
{
    if (Application* application = Application::Current())
        application->GetService<RepeatingCalls>().Cancel(component);
}

} // namespace Engine
