// GameScreenFloor.cpp
// The floor of the game screen's frame: the frame the project's benchmark recorded (see
// bench/support/RecordedFrame.h) drawn with SDL alone in the headless software renderer (see FrameReplay.h).
#include "bench/floor/FrameReplay.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace
{

void GameScreenFrame(benchmark::State& state)
{
    const std::filesystem::path folder =
        std::filesystem::path(WORDFRAME_RECORDED_FRAMES) /
        ("game-screen-" + std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)));
    const nlohmann::json record = Floor::ReadRecord(folder);
    Floor::Screen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
    const Floor::RecordedFrame frame(screen, folder, record);
    if (!frame.Ready())
    {
        state.SkipWithError("no recorded game screen: game_views_screen_bench UnchangedFrame records it");
        return;
    }
    for (auto _ : state)
        frame.Draw();
    screen.Save(folder / "floor.png");
}
BENCHMARK(GameScreenFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
