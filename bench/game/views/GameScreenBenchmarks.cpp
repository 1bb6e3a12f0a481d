// GameScreenBenchmarks.cpp
// The whole game screen of a 14-word level (photo, board, keyboard, panel, title, coins) on the
// software renderer: a frame after a change and an unchanged one at two display sizes, one key
// tap from its click to the redrawn views, and the frames of a 20-coin flight.
#include "bench/support/AllocationCounter.h"
#include "tests/game/views/GameScreenFixture.h"

#include <benchmark/benchmark.h>

namespace
{

using GameScreenTest::GameScreenFixture;

/** The 14-word level on the game screen, settled, its first word's 14 keys shown. */
struct FullScreen
{
    FullScreen(int width, int height) : game(false, width, height)
    {
        game.Play(ViewsTest::Fourteen);
        game.Seconds(2);
    }
    VantorelLab::Word& Word() const { return game.WordAt(0); }
    /** A key's click, or on the next round a click on its box: each redraws through the coordinator. */
    void Toggle(VantorelLab::KeyboardLetter& key)
    {
        if (key.PutIndex < 0)
            game.KeyOf(key).OnClick();
        else
            game.Screen->WordBoard->GetLetter(0, key.PutIndex)->OnClick();
    }
    GameScreenFixture game;
};

void Report(benchmark::State& state, uint64_t allocations)
{
    state.counters["allocs_per_iteration"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void ChangedFrame(benchmark::State& state)
{
    FullScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    VantorelLab::KeyboardLetter& key = screen.Word().KeyboardLetters.back(); // a decoy: never solves
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
    {
        screen.Toggle(key);
        screen.game.Frame();
    }
    Report(state, Bench::AllocationCount() - before);
}
BENCHMARK(ChangedFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void UnchangedFrame(benchmark::State& state)
{
    FullScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
    {
        // The player stays active: the hint buttons' idle bounce would be a change.
        screen.game.UI->UpdateInactivityTimer();
        screen.game.Frame();
    }
    const uint64_t allocations = Bench::AllocationCount() - before;
    Report(state, allocations);
    if (allocations != 0)
        state.SkipWithError("an unchanged frame allocated");
}
BENCHMARK(UnchangedFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// From the key's click to the board and keyboard drawn again from the model, without the frame.
void KeyTap(benchmark::State& state)
{
    FullScreen screen(540, 960);
    VantorelLab::KeyboardLetter& key = screen.Word().KeyboardLetters.back();
    for (auto _ : state)
        screen.Toggle(key);
}
BENCHMARK(KeyTap)->Unit(benchmark::kMicrosecond);

// Frames while 20 coins fly: the flight allocates when it is made, never while it runs.
void CoinFlightFrame(benchmark::State& state)
{
    FullScreen screen(540, 960);
    auto& from = Engine::CreateUIObject(screen.game.App().GetScene(), "From", screen.game.Effects,
                                        Engine::RectPlacement::Centred({10, 10}));
    // A first flight shows the coins to the canvas once; from then on their lists have room.
    screen.game.UI->AnimateCoins(20, &from, nullptr, 0, 0.01f, 0.2f);
    screen.game.Seconds(1);
    Engine::Sequence flight;
    uint64_t allocations = 0;
    int frames = 0;
    for (auto _ : state)
    {
        screen.game.UI->UpdateInactivityTimer();
        if (!flight.IsActive())
        {
            state.PauseTiming();
            flight = screen.game.UI->AnimateCoins(20, &from, nullptr, 0, 0.01f, 3);
            screen.game.Frame(3); // every coin has left
            state.ResumeTiming();
        }
        const uint64_t before = Bench::AllocationCount();
        screen.game.Frame();
        allocations += Bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    if (allocations != 0)
        state.SkipWithError("a frame of the coin flight allocated");
}
BENCHMARK(CoinFlightFrame)->Unit(benchmark::kMicrosecond);

} // namespace
