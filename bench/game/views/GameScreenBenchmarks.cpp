// GameScreenBenchmarks.cpp
// The whole game screen of a 14-word level (photo, board, keyboard, panel, title, coins) on the
// software renderer: a frame after a change and an unchanged one at two display sizes, one key
// tap from its click to the redrawn views and what it costs beyond a steady frame, the frames of a
// 20-coin flight, and the frame that starts the next level.
#include "bench/support/AllocationCounter.h"
#include "bench/support/RecordedFrame.h"
#include "engine/ui/UISystem.h"
#include "game/level/LevelData.h"
#include "game/level/PlayabilityRule.h"
#include "game/rules/GameController.h"
#include "game/screens/LevelCompletedScreen.h"
#include "game/services/vantorel/Settings.h"
#include "tests/game/views/ViewsGame.h"
#include "tests/support/HostileLevels.h"

#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace
{

using GameTests::TestGame;

GameTests::TestGameOptions Sized(int width, int height)
{
    GameTests::TestGameOptions options = ViewsTest::ViewsOptions();
    options.Width = width;
    options.Height = height;
    return options;
}

/** The 14-word level on the game screen, settled, its first word's 14 keys shown. */
struct FullScreen
{
    FullScreen(int width, int height) : game(Sized(width, height))
    {
        game.Play(ViewsTest::Fourteen);
        game.Seconds(2);
    }
    VantorelLab::Word& Word() const { return game.WordAt(0); }
    /** A key's click, or on the next round a click on its box: each redraws through the coordinator. */
    void Toggle(VantorelLab::KeyboardLetter& key)
    {
        if (key.PutIndex < 0)
            ViewsTest::KeyOf(game, key).OnClick();
        else
            game.GameScreen->WordBoard->GetLetter(0, key.PutIndex)->OnClick();
    }
    TestGame game;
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

// A steady frame of the game screen mid-level. Its draws are recorded for bench/floor/GameScreenFloor.cpp,
// which draws the same frame with SDL alone.
void UnchangedFrame(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    FullScreen screen(width, height);
    const std::string recorded =
        WORDFRAME_RECORDED_FRAMES "/game-screen-" + std::to_string(width) + "x" + std::to_string(height);
    Bench::FrameRecorder(screen.game.App(), recorded).Write(width, height);
    screen.game.Shell().SaveFrame(recorded + "/project.png");
    // The whole frame drawn, as the floor draws it, though the shell would skip it on screen.
    screen.game.App().GetService<Engine::UISystem>().SetRedrawEveryFrame(true);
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

// What a key tap costs beyond a steady frame: each round times a steady frame, then a tap and its frame,
// and counts the difference; the tap's animations settle between rounds, untimed.
void KeyTapBeyondASteadyFrame(benchmark::State& state)
{
    FullScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    VantorelLab::KeyboardLetter& key = screen.Word().KeyboardLetters.back();
    // A steady frame drawn in full, as on the floor: a skipped one would count the whole drawing as the
    // tap's.
    screen.game.App().GetService<Engine::UISystem>().SetRedrawEveryFrame(true);
    using Clock = std::chrono::steady_clock;
    for (auto _ : state)
    {
        screen.game.UI->UpdateInactivityTimer();
        screen.game.Seconds(0.5);
        screen.game.UI->UpdateInactivityTimer();
        const auto start = Clock::now();
        screen.game.Frame();
        const auto steady = Clock::now();
        screen.Toggle(key);
        screen.game.Frame();
        const auto tapped = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>((tapped - steady) - (steady - start)).count());
    }
}
BENCHMARK(KeyTapBeyondASteadyFrame)
    ->Args({1080, 1920})
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

double MillisecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The fullest level the playability rule accepts (level 7, whose packed photo is 1024 px) on the
// largest phone, opened and played to its last letter: the longest of its frames that lay out or
// redraw the board and keyboard, each with the tap that caused it, and the longest of those taps and
// layouts alone (the views' part, without drawing the frame). The photo is decoded before, untimed.
void FullestPlayableLevel(benchmark::State& state)
{
    const std::string contents = HostileLevels::FullestPlayable(7);
    if (!VantorelLab::PlayabilityRule::ContentsFaults(*VantorelLab::LevelData::ForChecking(contents)).empty())
    {
        state.SkipWithError("the level fails the playability rule");
        return;
    }
    double longestFrame = 0;
    double longestViews = 0;
    const auto time = [&](const std::function<void()>& views, TestGame& game) {
        const double viewsMs = MillisecondsOf(views);
        const double frameMs = MillisecondsOf([&] { game.Frame(); });
        longestViews = std::max(longestViews, viewsMs);
        longestFrame = std::max(longestFrame, viewsMs + frameMs);
    };
    for (auto _ : state)
    {
        TestGame game(Sized(1080, 1920));
        VantorelLab::Level& level = game.Play(contents);
        game.Seconds(2);
        // The layout the screen does on opening.
        time(
            [&] {
                game.GameScreen->WordBoard->Initialize(level);
                game.GameScreen->WordBoard->UpdateRender();
                game.GameScreen->DedicatedKeyboard->UpdateRender(level.GetSelectedWord(), false);
            },
            game);
        game.Seconds(2);
        // Every letter but the level's last: the last one completes it and leaves the screen.
        const auto& words = level.CurrentProgress()->Words;
        size_t lettersLeft = words.size() * VantorelLab::PlayabilityRule::MaxWordCharacters - 1;
        while (lettersLeft-- > 0)
        {
            VantorelLab::Word& word = *game.Game->CurrentLevel->GetSelectedWord();
            const auto position = static_cast<size_t>(word.GetCurrentLetterIndex());
            VantorelLab::KeyboardLetterItem& key =
                ViewsTest::KeyOf(game, TestGame::FreeKey(word, word.Value[position]));
            time([&] { key.OnClick(); }, game);
            game.Seconds(0.1);
        }
    }
    state.counters["longest_frame_ms"] = longestFrame;
    state.counters["longest_views_ms"] = longestViews;
}
BENCHMARK(FullestPlayableLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

// Frames while 20 coins fly: the flight allocates when it is made, never while it runs.
void CoinFlightFrame(benchmark::State& state)
{
    FullScreen screen(540, 960);
    auto& from = Engine::CreateUIObject(screen.game.App().GetScene(), "From", screen.game.UI->VfxParent,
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

/** The CPU time the process has used so far, user and system, in seconds. */
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](timeval t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The game screen left alone: every frame still runs its updates, routines, tweens and timers, the hint
// buttons bounce every 15 s, and the shell presents only the frames that show something new; with
// `wholeFrames`, every frame is drawn and presented, as before frames were skipped; at 540 x 960, on the
// software renderer. Frames at the fixed step
// run back to back, so the CPU time of 3,600 of them is what a minute at 60 frames a second costs; the run
// idles half a minute (two bounces) and doubles it.
void IdleMinute(benchmark::State& state, bool wholeFrames)
{
    FullScreen screen(540, 960);
    screen.game.App().GetService<Engine::UISystem>().SetRedrawEveryFrame(wholeFrames);
    constexpr double idleSeconds = 30;
    double cpuSeconds = 0;
    int64_t presented = 0;
    for (auto _ : state)
    {
        const double cpuBefore = CpuSeconds();
        const int64_t presentedBefore = screen.game.Shell().FramesPresented();
        screen.game.Seconds(idleSeconds);
        cpuSeconds += CpuSeconds() - cpuBefore;
        presented += screen.game.Shell().FramesPresented() - presentedBefore;
    }
    const double minutes = static_cast<double>(state.iterations()) * idleSeconds / 60;
    state.counters["cpu_s_per_min"] = cpuSeconds / minutes;
    state.counters["presented_per_min"] = static_cast<double>(presented) / minutes;
}
BENCHMARK_CAPTURE(IdleMinute, Skipping, false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(IdleMinute, WholeFrames, true)->Iterations(1)->Unit(benchmark::kSecond);

double ThreadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The frame in which the level completed screen's "next" starts the next packed level (its photo, 1024 px,
// not loaded before, and the interstitial advert over it), at 540 x 960: its CPU time on the main thread,
// the median over ten levels, each played to its end untimed before. The thread stays on the core it starts
// on meanwhile, so that no move between cores lands in a round.
void LevelSwitchFrame(benchmark::State& state)
{
    cpu_set_t cores, core;
    sched_getaffinity(0, sizeof(cores), &cores);
    CPU_ZERO(&core);
    CPU_SET(sched_getcpu(), &core);
    sched_setaffinity(0, sizeof(core), &core);
    constexpr int rounds = 10;
    std::vector<double> switches;
    for (auto _ : state)
    {
        TestGame game(Sized(540, 960));
        game.Game->PlayCurrentCommonLevel();
        for (int round = 0; round < rounds; ++round)
        {
            game.Seconds(Vantorel::Settings::Get().interstitialSeconds + 0.1);
            game.SolveLevel();
            while (game.CurrentScreen() != VantorelLab::ScreenNames::LevelCompleted)
                game.Frame();
            game.Seconds(1); // the completed screen's animations end
            const double start = ThreadCpuMilliseconds();
            game.Completed->OnNext();
            game.Frame();
            switches.push_back(ThreadCpuMilliseconds() - start);
        }
    }
    sched_setaffinity(0, sizeof(cores), &cores);
    std::nth_element(switches.begin(), switches.begin() + rounds / 2, switches.end());
    state.counters["switch_cpu_ms"] = switches[rounds / 2];
}
BENCHMARK(LevelSwitchFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
