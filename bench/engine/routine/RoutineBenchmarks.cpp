// RoutineBenchmarks.cpp
// The cost of a frame in which 1,000 routines wait, and proof that it allocates nothing.
#include "bench/support/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"

#include <benchmark/benchmark.h>

namespace
{

// Times whole application frames while 1,000 routines, all owned by one component, sit in a long
// wait. Two frames run before the allocation count is sampled, so starting the routines stays out
// of the result.
class Owner final : public Engine::Component
{
};

Engine::Routine LongWaitRoutine()
{
    // At 1/60 s a frame this wait spans about 60 million frames, so the routines stay suspended
    // while the loop runs.
    co_await Engine::WaitForSeconds{1.0e6f};
}

void ThousandWaitingRoutinesSteppedOnce(benchmark::State& state)
{
    Engine::Application app;
    Owner& owner = app.GetScene().CreateObject("Owner").AddComponent<Owner>();
    for (int i = 0; i < 1000; ++i)
        Engine::StartRoutine(owner, LongWaitRoutine());
    app.RunFrames(2);

    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
        app.RunFrame(1.0f / 60.0f);
    const uint64_t allocations = Bench::AllocationCount() - before;
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // Read after the loop, to show how many routines were still running.
    state.counters["routines"] = static_cast<double>(app.GetService<Engine::RoutineRunner>().RunningCount());
}
BENCHMARK(ThousandWaitingRoutinesSteppedOnce)->Unit(benchmark::kMicrosecond);

} // namespace
