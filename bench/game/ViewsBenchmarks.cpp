// ViewsBenchmarks.cpp
// The word board and keyboard of a 14-word level with a 14-key keyboard: the full redraw after a
// tap, and an unchanged frame, which allocates nothing.
#include "bench/support/AllocationCounter.h"
#include "tests/game/views/ViewsScene.h"

#include <benchmark/benchmark.h>

namespace
{

using ViewsTest::ViewsScene;

/** The opened 14-word level, its first word (14 keys) selected, every box and key shown. */
struct FullBoard
{
    FullBoard() : word(scene.Open(ViewsTest::Fourteen).CurrentProgress()->Words.front()) { scene.Frame(2); }

    ViewsScene scene;
    VantorelLab::Word& word;
};

void Report(benchmark::State& state, uint64_t allocations)
{
    state.counters["allocs_per_iteration"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// One tap through the game controller (a letter put, or on the next round taken back from the
// board), then what the game screen does for it: both views drawn from the model, laid out and
// rendered in a frame.
void RedrawAfterATap(benchmark::State& state)
{
    FullBoard board;
    VantorelLab::KeyboardLetter& key = board.word.KeyboardLetters.front();
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
    {
        if (key.PutIndex < 0)
            board.scene.Game->OnKeyboardLetterClick(key);
        else
            board.scene.Game->OnBoardLetterClicked(board.word, &key);
        board.scene.Redraw();
        board.scene.Frame();
    }
    Report(state, Bench::AllocationCount() - before);
}
BENCHMARK(RedrawAfterATap)->Unit(benchmark::kMicrosecond);

// A frame in which nothing changed: layout and render of the same board and keyboard.
void UnchangedFrame(benchmark::State& state)
{
    FullBoard board;
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
        board.scene.Frame();
    const uint64_t allocations = Bench::AllocationCount() - before;
    Report(state, allocations);
    if (allocations != 0)
        state.SkipWithError("an unchanged frame allocated");
}
BENCHMARK(UnchangedFrame)->Unit(benchmark::kMicrosecond);

} // namespace
