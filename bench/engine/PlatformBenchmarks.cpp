// PlatformBenchmarks.cpp
// The preference store's save and read, and sequential downloads through the paced frame loop against
// the curl command fetching the same files.
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/platform/WebRequest.h"
#include "engine/routine/Routine.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>

namespace
{

using SteadyClock = std::chrono::steady_clock;

std::vector<std::string> TenGameSaveKeys()
{
    std::vector<std::string> keys;
    for (int i = 0; i < 10; ++i)
        keys.push_back("en-gamesave-key" + std::to_string(i));
    return keys;
}

// Every connection SQLite opens from here on, so that a benchmark can reach the store's own.
sqlite3* lastOpened = nullptr;
int RememberConnection(sqlite3* database, const char**, const sqlite3_api_routines*)
{
    lastOpened = database;
    return SQLITE_OK;
}

// The store's save as shipped (a full sync on commit), and with its connection switched to NORMAL after
// opening, which leaves the CPU part of the save; its floor is bench/floor/SaveFloor.cpp.
void SaveOf10ChangedKeys(benchmark::State& state, const char* synchronous)
{
    const EngineTests::TempFolder folder;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&RememberConnection));
    Engine::SqlitePreferenceStore store(folder / "prefs.sqlite");
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&RememberConnection));
    sqlite3_exec(lastOpened, (std::string("PRAGMA synchronous=") + synchronous + ";").c_str(), nullptr,
                 nullptr, nullptr);
    const std::vector<std::string> keys = TenGameSaveKeys();
    int32_t value = 0;
    for (auto _ : state)
    {
        ++value;
        for (const auto& key : keys)
            store.SetInt(key, value);
        store.Save();
    }
}
BENCHMARK_CAPTURE(SaveOf10ChangedKeys, Full, "FULL")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SaveOf10ChangedKeys, Normal, "NORMAL")->Unit(benchmark::kMicrosecond);

// A whole-file read of a photo's size, as the content server, photo loading and the check after
// every download do.
void ReadAllBytesOfA124KilobytePhoto(benchmark::State& state)
{
    const EngineTests::TempFolder folder;
    std::ofstream(folder / "photo.jpg", std::ios::binary) << std::string(124 * 1024, '\xA5');
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::Files::ReadAllBytes(folder / "photo.jpg"));
}
BENCHMARK(ReadAllBytesOfA124KilobytePhoto)->Unit(benchmark::kMicrosecond);

void GetIntFromMemory(benchmark::State& state)
{
    const EngineTests::TempFolder folder;
    Engine::SqlitePreferenceStore store(folder / "prefs.sqlite");
    for (int i = 0; i < 1000; ++i)
        store.SetInt("key" + std::to_string(i), i);
    store.Save();
    const std::string key = "key500";
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetInt(key, -1));
}
BENCHMARK(GetIntFromMemory);

// The loopback content server with 200 files of 1 to 50 KB.
struct DownloadSet
{
    EngineTests::LoopbackServer server;
    std::vector<std::string> urls;

    DownloadSet()
    {
        std::mt19937 random(7);
        std::uniform_int_distribution<size_t> size(1024, 50 * 1024);
        auto bodies = std::make_shared<std::vector<std::string>>();
        for (int i = 0; i < 200; ++i)
        {
            bodies->push_back(std::string(size(random), static_cast<char>('a' + i % 26)));
            urls.push_back("/levels/img/" + std::to_string(i) + ".jpg");
        }
        server.Http.Get(R"(/levels/img/(\d+)\.jpg)",
                        [bodies](const httplib::Request& request, httplib::Response& response) {
                            response.set_content((*bodies)[std::stoul(request.matches[1])], "image/jpeg");
                        });
        server.Start();
        for (auto& url : urls)
            url = server.Url(url);
    }
};

class Downloader final : public Engine::Component
{
};

Engine::Routine DownloadAllRoutine(const std::vector<std::string>& urls, const std::string& folder, int& done)
{
    for (size_t i = 0; i < urls.size(); ++i)
    {
        Engine::WebRequest request(urls[i]);
        request.SetTargetFile(Engine::Files::Join(folder, std::to_string(i) + ".jpg"));
        co_await request.Send();
        if (request.IsNetworkError() || request.IsHttpError())
            std::abort(); // a benchmark of failures measures nothing
        ++done;
    }
}

// Frames of 1/60 s: each runs at its tick, a late one runs at once.
double DownloadThroughTheFrameLoop(const DownloadSet& set, const std::string& folder)
{
    Engine::Application application;
    Downloader& downloader = application.GetScene().CreateObject("Downloader").AddComponent<Downloader>();
    const auto frame =
        std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / 60));
    const auto start = SteadyClock::now();
    int done = 0;
    Engine::StartRoutine(downloader, DownloadAllRoutine(set.urls, folder, done));
    auto tick = start;
    while (done < static_cast<int>(set.urls.size()))
    {
        application.IdleUntil(tick); // as the paced shell does
        tick += frame;
        application.RunFrame(1.0f / 60);
    }
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

double DownloadWithTheCurlCommand(const DownloadSet& set, const std::string& folder)
{
    std::string command = "curl -s";
    for (size_t i = 0; i < set.urls.size(); ++i)
        command += " " + set.urls[i] + " -o " + Engine::Files::Join(folder, std::to_string(i) + ".jpg");
    const auto start = SteadyClock::now();
    if (std::system(command.c_str()) != 0)
        std::abort();
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

void Download200SmallFilesOneAtATime(benchmark::State& state)
{
    const DownloadSet set;
    double engineSeconds = 0;
    double curlSeconds = 0;
    for (auto _ : state)
    {
        const EngineTests::TempFolder engineFolder;
        const EngineTests::TempFolder curlFolder;
        engineSeconds += DownloadThroughTheFrameLoop(set, engineFolder.Path());
        curlSeconds += DownloadWithTheCurlCommand(set, curlFolder.Path());
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["engine_s"] = engineSeconds / runs;
    state.counters["curl_s"] = curlSeconds / runs;
    state.counters["ratio"] = engineSeconds / curlSeconds;
}
BENCHMARK(Download200SmallFilesOneAtATime)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
