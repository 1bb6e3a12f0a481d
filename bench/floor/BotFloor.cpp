// BotFloor.cpp
// The floor of the bot's run: the frames the bot's run recorded of every screen it passes through (see
// bench/game/BotBenchmarks.cpp), drawn with SDL alone in the headless software renderer at the game's window
// size (see FrameReplay.h), for each level its screens in their order, each for as many frames as the game
// drew it; and for each level its photo decoded into a texture at the largest size the level draws it (see
// JpegTexture.h), as the game does, and let go after the level.
#include "bench/floor/FrameReplay.h"
#include "bench/floor/JpegTexture.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int PackedLevels = 40;

std::string PhotoPath(int level)
{
    if (level <= PackedLevels)
        return Floor::AssetPath("Levels/Photos/" + std::to_string(level) + ".jpg");
    return std::string(WORDFRAME_BENCH_CONTENT) + "/levels/photos/" + std::to_string(level) + ".jpg";
}

class FloorBot
{
public:
    explicit FloorBot(const std::filesystem::path& folder) : _run(Floor::ReadRecord(folder, "run.json"))
    {
        if (_run.is_null() || _run["screens"].empty() || !_run["photoScales"].is_object())
            return;
        const nlohmann::json first = Floor::ReadRecord(folder / _run["screens"][0].get<std::string>());
        if (first.is_null())
            return;
        _screen = std::make_unique<Floor::Screen>(first["width"], first["height"], false);
        for (const auto& name : _run["screens"])
        {
            const std::filesystem::path screen = folder / name.get<std::string>();
            _frames.push_back(
                std::make_unique<Floor::RecordedFrame>(*_screen, screen, Floor::ReadRecord(screen)));
            _ready = _frames.back()->Ready();
            if (!_ready)
                return;
        }
    }
    ~FloorBot()
    {
        _frames.clear(); // before their screen
    }
    FloorBot(const FloorBot&) = delete;
    FloorBot& operator=(const FloorBot&) = delete;

    bool Ready() const { return _ready; }
    size_t Levels() const { return _run["levels"].size(); }

    /** Level `level` (from 1): its photo decoded, its screens drawn; the frames it drew. */
    int64_t PlayLevel(int level)
    {
        const std::filesystem::path file = PhotoPath(level);
        SDL_Texture* photo = Floor::LoadJpeg(_screen->Renderer(), file,
                                             _run["photoScales"].value(file.filename().string(), 1.0f))
                                 .Texture;
        int64_t drawn = 0;
        for (const auto& run : _run["levels"][static_cast<size_t>(level - 1)])
        {
            const Floor::RecordedFrame& frame = *_frames.at(run[0].get<size_t>());
            const auto frames = run[1].get<int64_t>();
            for (int64_t i = 0; i < frames; ++i)
                frame.Draw();
            drawn += frames;
        }
        SDL_DestroyTexture(photo);
        return drawn;
    }

private:
    nlohmann::json _run;
    std::unique_ptr<Floor::Screen> _screen;
    std::vector<std::unique_ptr<Floor::RecordedFrame>> _frames;
    bool _ready = false;
};

void BotRun(benchmark::State& state)
{
    FloorBot bot(std::filesystem::path(WORDFRAME_RECORDED_FRAMES) / "bot");
    if (!bot.Ready())
    {
        state.SkipWithError("no recorded bot run: game_bot_bench BotRun records it");
        return;
    }
    const auto levels = static_cast<int>(bot.Levels());
    for (auto _ : state)
    {
        int64_t frames = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int level = 1; level <= levels; ++level)
            frames += bot.PlayLevel(level);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["ms_per_level"] = seconds * 1000 / levels;
        state.counters["frames_per_level"] = static_cast<double>(frames) / levels;
    }
}
BENCHMARK(BotRun)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
