// BotBenchmarks.cpp
// A bot plays the real game headless from a fresh install: the tutorial, then `solve all` on every level
// through its completed screen to the next, the levels after the packed ones downloaded from a content server
// on 127.0.0.1. It reports the time a level takes, the frames a second, and the resident memory.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/EngineSettings.h"
#include "engine/sdl/ScriptRunner.h"
#include "game/scene/GameScript.h"
#include "tools/content-server/ContentServer.h"
#include "tools/publish/Publisher.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace
{

namespace fs = std::filesystem;

// A new player's first level: the consent form, the tutorial at its quickest, the completed screen.
constexpr const char* TutorialLevel = R"(wait 2
tap AcceptButton
type c
key Backspace
wait 1
tap HintsShowcasePopup/Panel/CloseButton
wait 0.5
tap TutorialOverlay
wait 0.5
solve all
wait 1.6
tap SkipAnimations
tap NextButton
tap Skip
wait 0.5
tap HintsShowcasePopup/Panel/CloseButton
wait 0.5
)";

// Every later level: its words, its completed screen, the advert before the next level.
constexpr const char* NextLevel = R"(solve all
wait 1.6
tap SkipAnimations
tap NextButton
tap Skip
wait 0.4
expect screen Game
)";

/** A figure of /proc/self/status in MB ("VmRSS", "VmHWM"), or 0 where there is none. */
double StatusMegabytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::strtod(line.c_str() + field.size() + 1, nullptr) / 1024.0;
    return 0;
}

/** Forgets the peak resident memory so far, so that the next peak is the game's alone. */
void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

/** The published content served on a free loopback port while it lives. */
class LocalContent final
{
public:
    explicit LocalContent(const fs::path& folder)
    {
        Tools::Publisher::Publish(fs::path(WORDFRAME_SOURCE_DIR) / "content-src", folder,
                                  fs::path(WORDFRAME_SOURCE_DIR) / "assets/Levels");
        _server = std::make_unique<Tools::ContentServer>(folder, false);
        Port = _server->Bind("127.0.0.1", 0).value_or(0);
        _thread = std::thread([this] { _server->Listen(); });
    }
    ~LocalContent()
    {
        _server->Stop();
        _thread.join();
    }
    LocalContent(const LocalContent&) = delete;
    LocalContent& operator=(const LocalContent&) = delete;

    int Port = 0;

private:
    std::unique_ptr<Tools::ContentServer> _server;
    std::thread _thread;
};

void BotRun(benchmark::State& state)
{
    const auto levels = static_cast<int>(state.range(0));
    const fs::path folder = fs::temp_directory_path() / fmt::format("wordframe-bot-{}", getpid());
    fs::remove_all(folder);
    {
        const LocalContent content(folder / "content");
        Engine::EngineSettings settings;
        settings.Headless = true;
        settings.DataDir = (folder / "data").string();
        settings.AssetsDir = WORDFRAME_GAME_ASSETS;
        settings.ContentUrl = fmt::format("http://127.0.0.1:{}", content.Port);
        settings.Language = "en";
        settings.Seed = 1;
        settings.ClockStart = Engine::EngineSettings::ParseClock("2026-06-01T09:00:00");
        // Fifty levels log some thousand lines of downloads and analytics; warnings still show.
        Engine::Log::Logger().set_level(spdlog::level::warn);
        for (auto _ : state)
        {
            ResetPeakMemory();
            Engine::ScriptRunner bot(settings, VantorelLab::ScriptedWordframe());
            bot.Execute("wait 0"); // the start
            const double startPeak = StatusMegabytes("VmHWM");
            int64_t frames = 0;
            bot.App().AddFrameStep(Engine::FrameStage::Render, [&frames] { ++frames; });
            double rssAt1 = 0, rssAt10 = 0, rssAtEnd = 0;
            const auto start = std::chrono::steady_clock::now();
            for (int level = 1; level <= levels; ++level)
            {
                bot.Execute(level == 1 ? TutorialLevel : NextLevel);
                // Freed photos stay in the allocator's free lists, a few MB that come and go from one
                // level to the next; given back first, the figure is what the game still holds.
                malloc_trim(0);
                const double rss = StatusMegabytes("VmRSS");
                rssAt1 = level == 1 ? rss : rssAt1;
                rssAt10 = level == 10 ? rss : rssAt10;
                rssAtEnd = rss;
            }
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.counters["ms_per_level"] = seconds * 1000 / levels;
            state.counters["fps"] = static_cast<double>(frames) / seconds;
            state.counters["frames_per_level"] = static_cast<double>(frames) / levels;
            state.counters["startup_peak_MB"] = startPeak;
            state.counters["rss_level1_MB"] = rssAt1;
            state.counters["rss_level10_MB"] = rssAt10;
            state.counters[fmt::format("rss_level{}_MB", levels)] = rssAtEnd;
            state.counters["growth_MB"] = rssAtEnd - rssAt10;
        }
    }
    Engine::Log::Logger().set_level(spdlog::level::info);
    fs::remove_all(folder);
}

} // namespace

BENCHMARK(BotRun)->Arg(50)->Unit(benchmark::kMillisecond);
