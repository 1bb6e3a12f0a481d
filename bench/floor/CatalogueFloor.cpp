// CatalogueFloor.cpp
// The floor of the catalogue: downloaded levels registered as plain structs of their number and the paths
// of their two files, and the heap they keep.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <malloc.h>
#include <string>
#include <vector>

namespace
{

struct PlainLevel
{
    int32_t Number;
    std::string DataPath;
    std::string PhotoPath;
};

void RegisterDownloadedLevels(benchmark::State& state)
{
    const std::string folder = "/tmp/wordframe-data/levels/";
    const auto count = static_cast<int32_t>(state.range(0));
    double kept = 0;
    for (auto _ : state)
    {
        const auto before = static_cast<double>(mallinfo2().uordblks);
        std::vector<PlainLevel> levels;
        levels.reserve(static_cast<size_t>(count));
        for (int32_t number = 1; number <= count; ++number)
        {
            const std::string name = folder + std::to_string(number);
            levels.push_back({number, name + ".json", name + ".jpg"});
        }
        benchmark::DoNotOptimize(levels.data());
        state.PauseTiming();
        kept = static_cast<double>(mallinfo2().uordblks) - before;
        levels = {};
        state.ResumeTiming();
    }
    state.counters["heap_MB"] = kept / 1e6;
    state.counters["bytes_per_level"] = kept / static_cast<double>(count);
}
BENCHMARK(RegisterDownloadedLevels)->Arg(25'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
