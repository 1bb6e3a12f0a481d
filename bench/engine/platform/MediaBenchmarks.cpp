// MediaBenchmarks.cpp
// Sorting a board's words by collation, term look-up, and an idle frame with music and bound texts.
#include "bench/support/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Localization.h"
#include "engine/platform/NativeMessages.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{

// Measures three separate costs: ordering twelve German words, filling in a translated term, and
// running frames in which nothing changes. Each benchmark does its setup before its loop, so the
// reported time covers the loop body alone. The last one also samples the global allocation count
// on both sides of the loop and reports the difference per frame.
void SortBoardWordsByCollation(benchmark::State& state)
{
    Engine::Culture::SetCurrent("de-DE");
    const std::vector<std::u16string> words{u"Sonne", u"Meer",  u"Strand", u"Äste", u"Wolke", u"Öl",
                                            u"Möwe",  u"Welle", u"Sand",   u"Über", u"Boot",  u"Hafen"};
    for (auto _ : state)
    {
        // Each pass sorts a fresh copy in the original order; sorting in place would hand every
        // later pass an already sorted list. The copy is part of the measured time.
        std::vector<std::u16string> sorted = words;
        // Length decides first and collation only breaks ties: Öl comes first and Strand last,
        // while Boot and Sand, both four long, go to Compare.
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
            return a.size() != b.size() ? a.size() < b.size() : Engine::Culture::Compare(a, b) < 0;
        });
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(SortBoardWordsByCollation)->Unit(benchmark::kMicrosecond);

void TermWithAParameter(benchmark::State& state)
{
    Engine::Application application;
    auto& localization = application.GetService<Engine::Localization>();
    const Engine::Localization::Parameters parameters{{"value", "127"}};
    for (auto _ : state)
        benchmark::DoNotOptimize(localization.GetTranslation("common/level-format", parameters));
}
BENCHMARK(TermWithAParameter)->Unit(benchmark::kMicrosecond);

// Music playing, the native message pump waiting and 200 bound texts: nothing changes, so nothing
// may be allocated.
void IdleFrameWithMusicAndBoundTexts(benchmark::State& state)
{
    // The final 0 keeps a driver that the environment already names.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Engine::Application application;
    application.GetService<Engine::Audio>().Player().PlayPlaylist("Default");
    application.GetService<Engine::NativeMessages>();
    for (int i = 0; i < 200; ++i)
    {
        auto& object =
            application.GetScene().CreateObject("Text", std::make_unique<Engine::RectTransform>(), nullptr);
        object.AddComponent<Engine::Text>();
        object.AddComponent<Engine::Localize>().SetTerm("common/ok");
    }
    // Work done in the first frames falls before the count starts.
    application.RunFrames(2);

    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
        application.RunFrame(1.0f / 60.0f);
    // A fraction means occasional allocations: 1 in 1,000 frames shows as 0.001.
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(IdleFrameWithMusicAndBoundTexts)->Unit(benchmark::kMicrosecond);

} // namespace
