// FrameBenchmarks.cpp
// The cost of a frame of many idle objects, and proof that it allocates nothing.
#include "bench/support/AllocationCounter.h"
#include "engine/core/Application.h"

#include <benchmark/benchmark.h>

namespace
{

class Idle final : public Engine::Component
{
protected:
    void Update() override {}
};

void IdleFrameOf2000Objects(benchmark::State& state)
{
    Engine::Application app;
    for (int i = 0; i < 2000; ++i)
        app.GetScene().CreateObject("Object").AddComponent<Idle>();
    app.RunFrames(2); // past every Start

    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
        app.RunFrame(1.0f / 60.0f);
    const uint64_t allocations = Bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(IdleFrameOf2000Objects)->Unit(benchmark::kMicrosecond);

} // namespace
