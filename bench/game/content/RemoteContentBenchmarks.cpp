// RemoteContentBenchmarks.cpp
// 200 remote levels downloaded through the remote content controller from the content server on
// loopback, with frames paced at 60 per second, against the curl command fetching the same files;
// the longest frame while bodies as long as the download limits are downloaded and checked.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/Images.h"
#include "engine/platform/Resources.h"
#include "engine/platform/WebRequestPump.h"
#include "game/content/RemoteContentController.h"
#include "game/rules/GameController.h"
#include "game/rules/GameSettings.h"
#include "game/scene/EngineStartup.h"
#include "game/scene/GameScene.h"
#include "tests/support/TempFolder.h"
#include "tools/content-server/ContentServer.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{

using SteadyClock = std::chrono::steady_clock;
using VantorelLab::EngineStartup;
using VantorelLab::GameController;
using VantorelLab::RemoteContentController;

constexpr int PackedLevels = 300;
constexpr int RemoteLevels = 200;
constexpr int MaxLevel = PackedLevels + RemoteLevels;

std::vector<std::filesystem::path> SourceFiles(const std::string& folder, const std::string& extension)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(WORDFRAME_BENCH_CONTENT "/" + folder))
        if (entry.path().extension() == extension)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The frozen photos nearest to 120 KB, so that decoding costs what a real photo costs.
std::vector<std::filesystem::path> PhotosOfAbout120Kilobytes()
{
    auto photos = SourceFiles("levels/photos", ".jpg");
    const auto distance = [](const std::filesystem::path& photo) {
        return std::abs(static_cast<long>(std::filesystem::file_size(photo)) - 120 * 1024);
    };
    std::sort(photos.begin(), photos.end(),
              [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
    photos.resize(std::min<size_t>(photos.size(), 7));
    return photos;
}

// The packed resources of a build with 300 levels, the frozen level files taken in turn.
struct PackedLevelsFolder
{
    EngineTests::TempFolder folder;

    PackedLevelsFolder()
    {
        const auto levels = SourceFiles("levels", ".json");
        std::filesystem::create_directories(folder / "Levels");
        std::ofstream index(folder / Engine::Resources::IndexFileName);
        for (int n = 1; n <= PackedLevels; ++n)
        {
            std::filesystem::copy_file(levels[n % levels.size()], folder / fmt::format("Levels/{0}.json", n));
            index << fmt::format("Levels/{0}.json\n", n);
        }
    }
};

// A published tree of levels 301 to 500, the frozen level files and photos taken in turn, on
// the content server.
struct ServedContent
{
    EngineTests::TempFolder tree;
    Tools::ContentServer server{tree.Path(), false};
    std::thread thread;
    std::string baseUrl;
    std::vector<std::string> urls;

    ServedContent()
    {
        const auto levels = SourceFiles("levels", ".json");
        const auto photos = PhotosOfAbout120Kilobytes();
        std::filesystem::create_directories(tree / "tarnisk/levels/data");
        std::filesystem::create_directories(tree / "tarnisk/levels/img");
        std::ofstream(tree / "tarnisk/levels/max_level") << MaxLevel << "\n";
        for (int n = PackedLevels + 1; n <= MaxLevel; ++n)
        {
            const std::string data = fmt::format("tarnisk/levels/data/{0}.json", n);
            const std::string photo = fmt::format("tarnisk/levels/img/{0}.jpg", n);
            std::filesystem::copy_file(levels[n % levels.size()], tree / data);
            std::filesystem::copy_file(photos[n % photos.size()], tree / photo);
            urls.push_back(data);
            urls.push_back(photo);
        }
        const int port = server.Bind("127.0.0.1", 0).value_or(0);
        thread = std::thread([this] { server.Listen(); });
        baseUrl = fmt::format("http://127.0.0.1:{0}", port);
        for (auto& url : urls)
            url = baseUrl + "/" + url;
    }
    ~ServedContent()
    {
        server.Stop();
        thread.join();
    }
};

// The game's controllers as the scene builder makes them, without the interface, downloading every
// level of `baseUrl`.
VantorelLab::GameSceneSettings Controllers(const std::string& baseUrl)
{
    VantorelLab::GameSettings settings;
    settings.UseContentBaseUrl(baseUrl);
    settings.MaxCommonLevelsToDownload = -1;
    return {.Game = settings, .Interface = false};
}

struct Run
{
    double seconds = 0;
    double longestFrame = 0;
    int framesOver16Milliseconds = 0;
    int frames = 0;
};

// The game's two controllers on a fresh data folder; the master file is read in the first frames,
// then one common run downloads the 200 levels while frames of 1/60 s run at their ticks. Without a
// frame budget the network pump keeps the game's.
Run DownloadThroughTheController(const std::string& baseUrl, const std::string& packedFolder,
                                 std::optional<double> frameBudget = std::nullopt)
{
    const EngineTests::TempFolder data;
    const EngineStartup startup(EngineStartup::Headless(data.Path(), packedFolder));
    Run run;
    {
        Engine::Application application;
        if (frameBudget)
            application.GetService<Engine::WebRequestPump>().SetFrameBudget(*frameBudget);
        const VantorelLab::GameSceneObjects built =
            VantorelLab::BuildGameScene(application.GetScene(), Controllers(baseUrl));
        RemoteContentController& remote = *built.Remote;
        GameController& game = *built.Game;
        remote.DownloadNewDailyChallengeLevelsInitialDelaySeconds = 1000000; // only the common run
        remote.DownloadNewCommonLevelsInitialDelaySeconds = 1000000;         // started below, timed
        while (remote.GetMaxRemoteLevel() != MaxLevel)
            application.RunFrame(1.0f / 60);

        const auto frame =
            std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / 60));
        // The run ends when the game has registered the levels, which may be in the time between two
        // frames: the loop would only see it after the wait for the next frame.
        std::optional<SteadyClock::time_point> registered;
        game.OnCommonLevelsDownloaded = [&registered, &remote] {
            if (remote.GetMaxDownloadedLevel() == MaxLevel) // not a periodic check's news of some of them
                registered = SteadyClock::now();
        };
        const auto start = SteadyClock::now();
        remote.DownloadCommonLevels();
        auto tick = start;
        while (!registered)
        {
            if (remote.LevelsDownloadErrorOccurred())
                std::abort();            // a benchmark of failures measures nothing
            application.IdleUntil(tick); // as the paced shell does
            tick += frame;
            const auto frameStart = SteadyClock::now();
            application.RunFrame(1.0f / 60);
            const double frameSeconds =
                std::chrono::duration<double>(SteadyClock::now() - frameStart).count();
            run.longestFrame = std::max(run.longestFrame, frameSeconds);
            run.framesOver16Milliseconds += frameSeconds > 0.016 ? 1 : 0;
            ++run.frames;
        }
        run.seconds = std::chrono::duration<double>(*registered - start).count();
    }
    return run;
}

double DownloadWithTheCurlCommand(const ServedContent& content)
{
    const EngineTests::TempFolder folder;
    std::string command = "curl -s";
    for (size_t i = 0; i < content.urls.size(); ++i)
        command += " " + content.urls[i] + " -o " + Engine::Files::Join(folder.Path(), std::to_string(i));
    const auto start = SteadyClock::now();
    if (std::system(command.c_str()) != 0)
        std::abort();
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// The argument is the network pump's frame budget in milliseconds (its default is 4).
void Download200RemoteLevels(benchmark::State& state)
{
    const ServedContent content;
    const PackedLevelsFolder packed;
    const double frameBudget = static_cast<double>(state.range(0)) / 1000;
    Run total;
    double curlSeconds = 0;
    for (auto _ : state)
    {
        const Run run = DownloadThroughTheController(content.baseUrl, packed.folder.Path(), frameBudget);
        total.seconds += run.seconds;
        total.longestFrame = std::max(total.longestFrame, run.longestFrame);
        total.framesOver16Milliseconds += run.framesOver16Milliseconds;
        total.frames += run.frames;
        curlSeconds += DownloadWithTheCurlCommand(content);
    }
    state.counters["levels_per_s"] = RemoteLevels * static_cast<double>(state.iterations()) / total.seconds;
    state.counters["controller_s"] = total.seconds / static_cast<double>(state.iterations());
    state.counters["curl_s"] = curlSeconds / static_cast<double>(state.iterations());
    state.counters["ratio"] = total.seconds / curlSeconds;
    state.counters["longest_frame_ms"] = total.longestFrame * 1000;
    state.counters["frames_over_16ms"] = total.framesOver16Milliseconds;
    state.counters["frames"] = total.frames;
}
BENCHMARK(Download200RemoteLevels)->Arg(4)->Iterations(5)->Unit(benchmark::kMillisecond);

// The same download from a server outside this program, whose base URL the environment names: ./run
// bench serves levels 301 to 500 of the same files from the content server and from nginx, for this
// and its floor, bench/floor/DownloadFloor.cpp. The time counted is the common run's.
void Download200RemoteLevelsFrom(benchmark::State& state, const char* variable)
{
    const char* base = std::getenv(variable);
    if (!base)
    {
        state.SkipWithError((std::string(variable) + " names no server (./run bench sets it)").c_str());
        return;
    }
    const PackedLevelsFolder packed;
    for (auto _ : state)
        state.SetIterationTime(DownloadThroughTheController(base, packed.folder.Path()).seconds);
}
BENCHMARK_CAPTURE(Download200RemoteLevelsFrom, ContentServer, "WORDFRAME_BENCH_CONTENT_SERVER")
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Download200RemoteLevelsFrom, Nginx, "WORDFRAME_BENCH_NGINX")
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A master file, a level's data and its photo each as long as its download limit allows (padded
// with white space or bytes after the picture's end), downloaded and checked by the controller with
// frames paced at 60 per second: the longest frame is what the limits let a server cost a player.
void DownloadBodiesAtTheLimits(benchmark::State& state)
{
    const VantorelLab::GameSettings limits;
    const PackedLevelsFolder packed;
    const EngineTests::TempFolder tree;
    const auto padded = [](std::string body, int32_t size, char pad) {
        body.resize(static_cast<size_t>(size), pad);
        return body;
    };
    std::filesystem::create_directories(tree / "tarnisk/levels/data");
    std::filesystem::create_directories(tree / "tarnisk/levels/img");
    std::ofstream(tree / "tarnisk/levels/max_level") << padded("301", limits.MaxMasterFileBytes, ' ');
    std::ofstream(tree / "tarnisk/levels/data/301.json")
        << padded(*Engine::Files::ReadAllText(SourceFiles("levels", ".json").front().string()),
                  limits.MaxLevelDataBytes, ' ');
    std::ofstream(tree / "tarnisk/levels/img/301.jpg", std::ios::binary)
        << padded(*Engine::Files::ReadAllText(PhotosOfAbout120Kilobytes().front().string()),
                  limits.MaxLevelPhotoBytes, '\0');
    Tools::ContentServer server{tree.Path(), false};
    const int port = server.Bind("127.0.0.1", 0).value_or(0);
    std::thread listening([&server] { server.Listen(); });
    double longestFrame = 0;
    for (auto _ : state)
    {
        const EngineTests::TempFolder data;
        const EngineStartup startup(EngineStartup::Headless(data.Path(), packed.folder.Path()));
        {
            Engine::Application application;
            const VantorelLab::GameSceneObjects built = VantorelLab::BuildGameScene(
                application.GetScene(), Controllers(fmt::format("http://127.0.0.1:{0}", port)));
            RemoteContentController& remote = *built.Remote;
            remote.DownloadNewDailyChallengeLevelsInitialDelaySeconds = 1000000; // only the common run
            const auto frame =
                std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / 60));
            auto tick = SteadyClock::now();
            bool started = false;
            while (remote.GetMaxDownloadedLevel() < 301)
            {
                if (remote.LevelsDownloadErrorOccurred())
                    std::abort(); // the bodies at the limits must be accepted
                if (!started && remote.GetMaxRemoteLevel() == 301)
                {
                    remote.DownloadCommonLevels();
                    started = true;
                }
                application.IdleUntil(tick);
                tick += frame;
                const auto frameStart = SteadyClock::now();
                application.RunFrame(1.0f / 60);
                longestFrame = std::max(
                    longestFrame, std::chrono::duration<double>(SteadyClock::now() - frameStart).count());
            }
        }
    }
    state.counters["longest_frame_ms"] = longestFrame * 1000;
    state.counters["master_file_kb"] = limits.MaxMasterFileBytes / 1024.0;
    state.counters["level_data_kb"] = limits.MaxLevelDataBytes / 1024.0;
    state.counters["photo_kb"] = limits.MaxLevelPhotoBytes / 1024.0;
    server.Stop();
    listening.join();
}
BENCHMARK(DownloadBodiesAtTheLimits)->Iterations(3)->Unit(benchmark::kMillisecond);

// What checking one downloaded photo would cost the frame it arrives in: decoding it, against
// checking that it is whole, which is what the controller does.
void DecodeADownloadedPhoto(benchmark::State& state)
{
    const auto bytes = *Engine::Files::ReadAllBytes(PhotosOfAbout120Kilobytes().front().string());
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::Images::Decode(bytes));
}
BENCHMARK(DecodeADownloadedPhoto)->Unit(benchmark::kMillisecond);

void CheckThatADownloadedPhotoIsWhole(benchmark::State& state)
{
    const auto bytes = *Engine::Files::ReadAllBytes(PhotosOfAbout120Kilobytes().front().string());
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::Images::IsWhole(bytes));
}
BENCHMARK(CheckThatADownloadedPhotoIsWhole);

} // namespace
