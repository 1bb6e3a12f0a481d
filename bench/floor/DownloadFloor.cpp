// DownloadFloor.cpp
// The floor of the remote levels' download: one curl handle fetching the data and the photo of levels
// 301 to 500 one after the other into files, as the curl command does with the same URLs, from the
// server whose base URL the environment names (./run bench starts the content server and nginx).
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

constexpr int FirstLevel = 301;
constexpr int LastLevel = 500;

bool Fetch(CURL* curl, const std::string& url, const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
    long status = 0;
    const bool fetched = curl_easy_perform(curl) == CURLE_OK &&
                         curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK &&
                         status == 200;
    return std::fclose(file) == 0 && fetched;
}

void OneCurlOf200Levels(benchmark::State& state, const char* variable)
{
    const char* base = std::getenv(variable);
    if (!base)
    {
        state.SkipWithError((std::string(variable) + " names no server (./run bench sets it)").c_str());
        return;
    }
    curl_global_init(CURL_GLOBAL_DEFAULT);
    for (auto _ : state)
    {
        const EngineTests::TempFolder folder;
        CURL* curl = curl_easy_init();
        const auto start = std::chrono::steady_clock::now();
        bool fetched = true;
        for (int n = FirstLevel; n <= LastLevel && fetched; ++n)
        {
            const std::string number = std::to_string(n);
            fetched = Fetch(curl, std::string(base) + "/tarnisk/levels/data/" + number + ".json",
                            folder / (number + ".json")) &&
                      Fetch(curl, std::string(base) + "/tarnisk/levels/img/" + number + ".jpg",
                            folder / (number + ".jpg"));
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        curl_easy_cleanup(curl);
        if (!fetched)
            state.SkipWithError("a download failed");
    }
    curl_global_cleanup();
}
BENCHMARK_CAPTURE(OneCurlOf200Levels, ContentServer, "WORDFRAME_BENCH_CONTENT_SERVER")
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneCurlOf200Levels, Nginx, "WORDFRAME_BENCH_NGINX")
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
