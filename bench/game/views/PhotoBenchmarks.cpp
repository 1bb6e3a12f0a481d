// PhotoBenchmarks.cpp
// A frame of the zoomed photo while two fingers pinch it, beside an unchanged frame of the photo in its
// frame, at 1080 × 1920 in the headless software renderer; neither allocates.
#include "bench/support/AllocationCounter.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "game/views/ZoomablePhoto.h"
#include "tests/game/views/PhotoCanvas.h"
#include "tests/support/HeadlessShell.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

using Engine::Vector2;

/** The level photo built as the game screen's builder does, in a headless 1080 × 1920 shell. */
struct PhotoScreen
{
    PhotoScreen()
    {
        objects.Photo.Photo->SetSprite(Engine::Resources::LoadSprite("Levels/Photos/1"));
        app.RunFrames(2); // the photo's upload and the texts, made once
    }

    EngineTests::TempFolder folder;
    std::unique_ptr<Engine::SdlShell> shell = EngineTests::HeadlessShell(folder.Path(), 1080, 1920);
    Engine::Application& app = shell->GetApplication();
    VantorelLab::ZoomablePhotoObjects objects =
        GameTests::BuildPhotoOn(app.GetScene(), GameTests::AddPhotoCanvas(app.GetScene()));
};

void ReportAllocations(benchmark::State& state, uint64_t before)
{
    const uint64_t allocations = Bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void PinchFrameOfTheZoomedPhoto(benchmark::State& state)
{
    PhotoScreen screen;
    screen.objects.Photo.ToggleZoom();
    screen.app.AdvanceSeconds(0.5);
    Engine::Input& input = Engine::Input::Current();
    const Vector2 still{340, 960};
    input.FeedTouch(0, Engine::TouchPhase::Began, still);
    input.FeedTouch(1, Engine::TouchPhase::Began, still + Vector2{200, 0});
    screen.app.RunFrames(2);
    // The second finger spreads and closes again, so the zoom, the photo's scale and the drag change every
    // frame.
    float spread = 200;
    float step = 8;
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
    {
        if (spread >= 400 || spread <= 200)
            step = -step;
        spread += step;
        input.FeedTouch(1, Engine::TouchPhase::Moved, still + Vector2{spread, 0});
        screen.app.RunFrame(screen.app.FixedStep());
    }
    ReportAllocations(state, before);
}
BENCHMARK(PinchFrameOfTheZoomedPhoto)->Unit(benchmark::kMillisecond);

void UnchangedFrameOfThePhotoInItsFrame(benchmark::State& state)
{
    PhotoScreen screen;
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
        screen.app.RunFrame(screen.app.FixedStep());
    ReportAllocations(state, before);
}
BENCHMARK(UnchangedFrameOfThePhotoInItsFrame)->Unit(benchmark::kMillisecond);

} // namespace
