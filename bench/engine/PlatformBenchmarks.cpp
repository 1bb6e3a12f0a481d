// PlatformBenchmarks.cpp
// The preference store's save (beside a bare SQLite transaction of the same rows) and read, and sequential
// downloads through the paced frame loop against the curl command fetching the same files.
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

void SaveOf10ChangedKeys(benchmark::State& state)
{
    const EngineTests::TempFolder folder;
    Engine::SqlitePreferenceStore store(folder / "prefs.sqlite");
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
BENCHMARK(SaveOf10ChangedKeys)->Unit(benchmark::kMicrosecond);

// The floor for the save above: the same ten rows written by hand through one prepared statement
// in one transaction, on the same journal and sync settings.
void BareTransactionOf10Rows(benchmark::State& state)
{
    const EngineTests::TempFolder folder;
    sqlite3* opened = nullptr;
    sqlite3_open((folder / "bare.sqlite").c_str(), &opened);
    const Engine::SqliteDatabase owned(opened);
    sqlite3* database = owned.get();
    sqlite3_exec(database,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* prepared = nullptr;
    sqlite3_prepare_v2(database, "INSERT OR REPLACE INTO preferences(key, value) VALUES(?1, ?2);", -1,
                       &prepared, nullptr);
    const Engine::SqliteStatement statement(prepared);
    sqlite3_stmt* upsert = statement.get();
    const std::vector<std::string> keys = TenGameSaveKeys();
    int32_t value = 0;
    for (auto _ : state)
    {
        ++value;
        sqlite3_exec(database, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
        for (const auto& key : keys)
        {
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, value);
            sqlite3_step(upsert);
            sqlite3_reset(upsert);
        }
        sqlite3_exec(database, "COMMIT;", nullptr, nullptr, nullptr);
    }
}
BENCHMARK(BareTransactionOf10Rows)->Unit(benchmark::kMicrosecond);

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
