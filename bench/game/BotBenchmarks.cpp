// BotBenchmarks.cpp
// A bot plays the real game headless from a fresh install: the tutorial, then `solve all` on every level
// through its completed screen to the next, the levels after the packed ones downloaded from a content server
// on 127.0.0.1. It reports the time a level takes, the frames a second, and the resident memory. It records a
// frame of every screen it passes through and how many frames each level spends on each (see ScreenJournal),
// for bench/floor/BotFloor.cpp to draw the same frames. Replaying the same levels, it shows whether anything
// but the catalogue grows.
#include "bench/support/RecordedFrame.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Vector2Int.h"
#include "engine/platform/EngineSettings.h"
#include "engine/platform/Sprite.h"
#include "engine/platform/Texture.h"
#include "engine/sdl/ScriptRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "game/level/Level.h"
#include "game/rules/GameController.h"
#include "game/scene/GameScript.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupController.h"
#include "game/ui/ScreenController.h"
#include "tools/content-server/ContentServer.h"
#include "tools/publish/Publisher.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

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

// Every later level: its words, then its completed screen and the advert before the next level.
constexpr const char* SolveLevel = "solve all";
constexpr const char* MoveOn = R"(wait 1.6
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

/** The frozen content of bench/data/content published and served on a free loopback port while it lives. */
class LocalContent final
{
public:
    explicit LocalContent(const fs::path& folder)
    {
        Tools::Publisher::Publish(WORDFRAME_BENCH_CONTENT, folder,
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

/**
 * A bot's fresh install in a folder of its own, with the published content served on a free loopback
 * port; while it lives only warnings are logged (many levels log some thousand lines of downloads and
 * analytics).
 */
class BotInstall final
{
public:
    explicit BotInstall(const std::string& name)
        : _folder(fs::temp_directory_path() / fmt::format("wordframe-{}-{}", name, getpid()))
    {
        fs::remove_all(_folder);
        _content = std::make_unique<LocalContent>(_folder / "content");
        Engine::Log::Logger().set_level(spdlog::level::warn);
    }
    ~BotInstall()
    {
        Engine::Log::Logger().set_level(spdlog::level::info);
        _content.reset();
        fs::remove_all(_folder);
    }
    BotInstall(const BotInstall&) = delete;
    BotInstall& operator=(const BotInstall&) = delete;

    /** The game headless, in English, on a fixed seed and clock, downloading from the local content. */
    Engine::EngineSettings Settings() const
    {
        Engine::EngineSettings settings;
        settings.Headless = true;
        settings.DataDir = (_folder / "data").string();
        settings.AssetsDir = WORDFRAME_GAME_ASSETS;
        settings.ContentUrl = fmt::format("http://127.0.0.1:{}", _content->Port);
        settings.Language = "en";
        settings.Seed = 1;
        settings.ClockStart = Engine::EngineSettings::ParseClock("2026-06-01T09:00:00");
        return settings;
    }

private:
    fs::path _folder;
    std::unique_ptr<LocalContent> _content;
};

/**
 * What the bot's frames show: for each frame, its screen (the current screen, the popup over it, the
 * canvases that draw, and whether the tutorial's first level plays); a frame of each screen, recorded (see
 * RecordedFrame.h) on the latest of its first, tenth and sixtieth frames in a row that it reaches, settled
 * where it shows that long; and for each level the screens in the order they showed, each with its frames
 * in a row; and for each photo (a picture kept in its file) the largest drawn pixels per pixel of its file
 * in any frame, as the renderer reckons the size it decodes it at. Writes "run.json" beside the screens'
 * folders: {"screens": [folder...], "levels": [[[screen, frames]...]...], "photoScales": {file name: scale}}.
 * The time it takes to note and record is counted, for the run to leave out.
 */
class ScreenJournal
{
public:
    ScreenJournal(Engine::Application& application, fs::path folder, Engine::Vector2Int size)
        : _application(application), _folder(std::move(folder)), _size(size)
    {
        fs::remove_all(_folder);
    }

    void StartLevel(bool tutorial)
    {
        _levels.emplace_back();
        _tutorial = tutorial;
    }

    /** Notes the frame just drawn. */
    void Frame()
    {
        const auto start = std::chrono::steady_clock::now();
        NotePhotoScale();
        const std::string screen = CurrentScreen();
        auto& runs = _levels.back();
        if (runs.empty() || _screens[runs.back().first] != screen)
        {
            const auto [found, added] = _indices.try_emplace(screen, _screens.size());
            if (added)
                _screens.push_back(screen);
            runs.emplace_back(found->second, 0);
        }
        const int64_t inARow = ++runs.back().second;
        const size_t index = runs.back().first;
        if ((inARow == 1 || inARow == 10 || inARow == 60) && _recorded[index] < inARow)
        {
            Bench::FrameRecorder(_application, _folder / Folder(index)).Write(_size.x, _size.y);
            _recorded[index] = inARow;
        }
        RecordingSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    void Write() const
    {
        nlohmann::json folders = nlohmann::json::array();
        for (size_t index = 0; index < _screens.size(); ++index)
            folders.push_back(Folder(index));
        std::ofstream(_folder / "run.json")
            << nlohmann::json{{"screens", folders}, {"levels", _levels}, {"photoScales", _photoScales}};
        std::ofstream names(_folder / "screens.txt");
        for (size_t index = 0; index < _screens.size(); ++index)
            names << Folder(index) << ' ' << _screens[index] << '\n';
    }

    double RecordingSeconds = 0;

private:
    static std::string Folder(size_t index) { return fmt::format("screen-{}", index); }

    void NotePhotoScale()
    {
        for (const Engine::Canvas* canvas : _application.GetService<Engine::UISystem>().Canvases())
            for (const Engine::Graphic* graphic : canvas->Graphics())
            {
                const auto* image = dynamic_cast<const Engine::Image*>(graphic);
                const Engine::Sprite* sprite = image ? image->GetSprite().get() : nullptr;
                const Engine::Texture* texture = sprite ? sprite->GetTexture() : nullptr;
                const Engine::Rect area = sprite ? sprite->TextureRect() : Engine::Rect{};
                if (!texture || texture->File().empty() || graphic->DrawState().DrawColor.a <= 0 ||
                    area.width <= 0 || area.height <= 0)
                    continue;
                const Engine::Rect drawn = image->DrawRect();
                float& scale = _photoScales[fs::path(texture->File()).filename().string()];
                scale = std::max({scale, drawn.width / area.width, drawn.height / area.height});
            }
    }

    std::string CurrentScreen() const
    {
        const auto* screens = VantorelLab::ScreenController::Instance();
        const auto* popups = VantorelLab::PopupController::Instance();
        const auto screen = screens ? screens->CurrentScreenId() : std::nullopt;
        const VantorelLab::Popup* popup = popups ? popups->CurrentPopup() : nullptr;
        std::string name = std::string(_tutorial ? "tutorial: " : "") +
                           (screen ? VantorelLab::ToString(*screen) : "none") + " + " +
                           (popup ? VantorelLab::ToString(popup->Id()) : "none");
        for (const Engine::Canvas* canvas : _application.GetService<Engine::UISystem>().Canvases())
            if (!canvas->Graphics().empty())
                name += " + " + canvas->GetGameObject().Name();
        return name;
    }

    Engine::Application& _application;
    fs::path _folder;
    std::vector<std::string> _screens;
    std::map<std::string, size_t> _indices;
    std::map<size_t, int64_t> _recorded; // the frame in a row each screen was recorded on
    bool _tutorial = false;
    Engine::Vector2Int _size;
    std::vector<std::vector<std::pair<size_t, int64_t>>> _levels;
    std::map<std::string, float> _photoScales; // by the photo's file name
};

void BotRun(benchmark::State& state)
{
    const auto levels = static_cast<int>(state.range(0));
    const BotInstall install("bot");
    const Engine::EngineSettings settings = install.Settings();
    for (auto _ : state)
    {
        ResetPeakMemory();
        Engine::ScriptRunner bot(settings, VantorelLab::ScriptedWordframe());
        bot.Execute("wait 0"); // the start
        // The floor draws every frame it counts; so does the game here, unchanged frames included.
        bot.App().GetService<Engine::UISystem>().SetRedrawEveryFrame(true);
        const double startPeak = StatusMegabytes("VmHWM");
        int64_t frames = 0;
        ScreenJournal journal(bot.App(), WORDFRAME_RECORDED_FRAMES "/bot", {settings.Width, settings.Height});
        bot.App().AddFrameStep(Engine::FrameStage::Render, [&frames, &journal] {
            ++frames;
            journal.Frame();
        });
        double rssAt1 = 0, rssAt10 = 0, rssAtEnd = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int level = 1; level <= levels; ++level)
        {
            journal.StartLevel(level == 1);
            if (level == 1)
                bot.Execute(TutorialLevel);
            else
            {
                bot.Execute(SolveLevel);
                bot.Execute(MoveOn);
            }
            // Freed photos stay in the allocator's free lists, a few MB that come and go from one
            // level to the next; given back first, the figure is what the game still holds.
            malloc_trim(0);
            const double rss = StatusMegabytes("VmRSS");
            rssAt1 = level == 1 ? rss : rssAt1;
            rssAt10 = level == 10 ? rss : rssAt10;
            rssAtEnd = rss;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() -
            journal.RecordingSeconds;
        journal.Write();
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

/**
 * Heap bytes in use in KB: every block of malloc in the process (the C libraries' as well as operator
 * new's), after the allocator has given back what it can. Unlike the resident memory, it does not move
 * with pages that the allocator keeps or that the kernel has not taken back.
 */
double HeapKilobytes()
{
    malloc_trim(0);
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1024;
}

constexpr int ReplayedLevels = 49; // common levels 2 to 50, packed and downloaded ones

/** The common level that the bot plays as its `level`th level of a replay, the tutorial first. */
int32_t ReplayedNumber(int level)
{
    return level == 1 ? 1 : 2 + (level - 2) % ReplayedLevels;
}

// After the tutorial the bot plays levels 2 to 50 over and over, each replay from a fresh start (its
// progress dropped, as if never played), for `levels` levels. By the 50th level every number has been
// played, so the catalogue holds all the level data and progress it will ever hold and the heap must
// stay flat from then on: heap_growth_KB_per_level is its growth from the 50th level to the last, a
// level's share. What forward play keeps for each new level shows in BotRun.
void BotReplay(benchmark::State& state)
{
    const auto levels = static_cast<int>(state.range(0));
    const BotInstall install("replay");
    Engine::EngineSettings settings = install.Settings();
    settings.Width = 270; // the same game on fewer pixels: a thousand levels in minutes
    settings.Height = 480;
    for (auto _ : state)
    {
        Engine::ScriptRunner bot(settings, VantorelLab::ScriptedWordframe());
        bot.Execute("wait 0"); // the start
        bot.Execute(TutorialLevel);
        std::vector<VantorelLab::Level*> played(ReplayedLevels + 2, nullptr); // by number
        double heapAt50 = 0;
        for (int level = 2; level <= levels; ++level)
        {
            VantorelLab::GameController& game = *VantorelLab::GameController::Instance();
            played[static_cast<size_t>(ReplayedNumber(level))] = game.CurrentLevel;
            bot.Execute(SolveLevel);
            const int32_t next = ReplayedNumber(level + 1);
            if (VantorelLab::Level* again = played[static_cast<size_t>(next)])
            {
                again->CommonProgress = nullptr;
                game.GameSave.CurrentLevelNumber = next;
                game.CurrentCommonLevel = again;
            }
            bot.Execute(MoveOn);
            heapAt50 = level == 50 ? HeapKilobytes() : heapAt50;
        }
        const double heapAtEnd = HeapKilobytes();
        state.counters["heap_level50_KB"] = heapAt50;
        state.counters[fmt::format("heap_level{}_KB", levels)] = heapAtEnd;
        state.counters["heap_growth_KB_per_level"] = (heapAtEnd - heapAt50) / (levels - 50);
    }
}

} // namespace

BENCHMARK(BotRun)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BotReplay)->Arg(1000)->Unit(benchmark::kMillisecond);
