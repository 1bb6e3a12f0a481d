// CatalogueFloor.cpp
// The floor of the catalogue: downloaded levels registered as the game's catalogue holds them, one empty slot
// a level in a plain array (a level's data is made when it is first asked for), and the heap they keep.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <malloc.h>
#include <memory>
#include <vector>

namespace
{

struct PlainLevel
{
    int32_t Number;
};

void RegisterDownloadedLevels(benchmark::State& state)
{
    const auto count = static_cast<size_t>(state.range(0));
    double kept = 0;
    for (auto _ : state)
    {
        const auto before = static_cast<double>(mallinfo2().uordblks);
        std::vector<std::unique_ptr<PlainLevel>> levels(count);
        benchmark::DoNotOptimize(levels.data());
        state.PauseTiming();
        kept = static_cast<double>(mallinfo2().uordblks) - before;
        levels = std::vector<std::unique_ptr<PlainLevel>>();
        state.ResumeTiming();
    }
    state.counters["heap_MB"] = kept / 1e6;
    state.counters["bytes_per_level"] = kept / static_cast<double>(count);
}
BENCHMARK(RegisterDownloadedLevels)->Arg(25'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
