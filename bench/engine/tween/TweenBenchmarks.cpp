// TweenBenchmarks.cpp
// The cost of a frame in which 1,000 tweens run, and proof that it allocates nothing.
#include "bench/support/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <array>

namespace
{

// Times whole application frames while 1,000 tweens, one for each float of a single component, are
// running. The tweens read and write the floats through pointers, and two frames pass before the
// allocation count is sampled, which keeps their creation out of the result.
class Animated final : public Engine::Component
{
public:
    std::array<float, 1000> Values{};
};

void ThousandRunningTweensSteppedOnce(benchmark::State& state)
{
    Engine::Application app;
    Animated& animated = app.GetScene().CreateObject("Animated").AddComponent<Animated>();
    for (float& value : animated.Values)
    {
        // The pointer outlives this loop inside both lambdas. It stays valid because a std::array
        // keeps its elements within the component and never reallocates.
        float* slot = &value;
        Engine::Tweens::To<float>(
            animated, [slot] { return *slot; }, [slot](float v) { *slot = v; }, 1, 1.0e6f)
            .SetLoops(2, Engine::LoopType::Yoyo);
    }
    app.RunFrames(2);

    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
        app.RunFrame(1.0f / 60.0f);
    const uint64_t allocations = Bench::AllocationCount() - before;
    // Marks a tweened value as used.
    benchmark::DoNotOptimize(animated.Values[999]);
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["tweens"] = static_cast<double>(Engine::Tweens::Count());
}
BENCHMARK(ThousandRunningTweensSteppedOnce)->Unit(benchmark::kMicrosecond);

} // namespace
