// BenchMain.cpp
// The entry point of every benchmark program: the SDL back-end, then Google Benchmark's own main.
#include "engine/sdl/SdlBackends.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    Engine::SdlBackends::Install();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
