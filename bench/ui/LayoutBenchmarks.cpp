// LayoutBenchmarks.cpp
// The layout pass over a screenful of UI and a raycast into it; an unchanged tree allocates nothing.
#include "bench/support/AllocationCounter.h"
#include "bench/support/Screenful.h"
#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/support/FixedAdvanceFont.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

/** 60 rows of a grouped panel with five images and a wrapped label: 300 images and 60 texts. */
struct Screenful
{
    Screenful()
    {
        app.GetService<Engine::Input>().SetScreenSize({1080, 1920});
        ui.SetDefaultFont(&font);
        auto& canvasObject =
            app.GetScene().CreateObject("Canvas", std::make_unique<Engine::RectTransform>(), nullptr);
        canvasObject.AddComponent<Engine::Canvas>();
        canvasObject.AddComponent<Engine::CanvasScaler>().SetReferenceResolution({1080, 1920});
        Bench::AddScreenful(app.GetScene(), canvasObject.GetTransform(), sprite, 12);
        app.RunFrames(2);
    }

    Engine::Application app;
    Engine::UISystem& ui = app.GetService<Engine::UISystem>();
    UITest::FixedAdvanceFont font;
    std::shared_ptr<Engine::Sprite> sprite =
        std::make_shared<Engine::Sprite>(nullptr, Engine::Rect{0, 0, 64, 64}, Engine::Vector2{0.5f, 0.5f},
                                         100, Engine::SpriteBorder{16, 16, 16, 16});
};

void LayoutOf300ImagesAnd60Texts(benchmark::State& state)
{
    Screenful screen;
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
        screen.ui.Layout();
    const uint64_t allocations = Bench::AllocationCount() - before;
    state.counters["allocs_per_layout"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(LayoutOf300ImagesAnd60Texts)->Unit(benchmark::kMicrosecond);

void RaycastInto300ImagesAnd60Texts(benchmark::State& state)
{
    Screenful screen;
    float y = 1919;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(screen.ui.Raycast({540, y}));
        y = y < 10 ? 1919 : y - 7; // sweeps the rows top to bottom and into the empty part below
    }
}
BENCHMARK(RaycastInto300ImagesAnd60Texts)->Unit(benchmark::kMicrosecond);

} // namespace
