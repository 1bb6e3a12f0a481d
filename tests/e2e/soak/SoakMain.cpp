// SoakMain.cpp
// `./run soak [LEVELS] [--seed N]`: the soak's program; prints its levels, steps and ledger, and fails on the
// first check that does not hold.
#include "engine/sdl/SdlBackends.h"
#include "tests/e2e/soak/Soak.h"
#include "tests/support/TempFolder.h"

#include <fmt/core.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{

// Turns the command line into soak options, runs one soak and prints its report. The signal
// handler and the soak share one flag, which `Stopped` reads before every step, so even an
// interrupted run returns through RunSoak and its report is printed. The exit code is 0 for a run
// without failures, 1 after a failure or an interruption, and 2 for arguments that cannot be read.
constexpr std::string_view Usage = "usage: e2e_soak [LEVELS] [--seed N]\n";

// Ctrl-C ends the soak between two steps, so that its figures are printed and its folder removed.
volatile std::sig_atomic_t interrupted = 0;

void Interrupt(int)
{
    // Setting a flag of this type is one of the few things a signal handler may do; printing or
    // freeing here could break whatever code the signal cut into.
    interrupted = 1;
}

void Print(const EndToEnd::SoakReport& report, uint32_t seed)
{
    const EndToEnd::SoakLedger& ledger = report.Ledger;
    const EndToEnd::SoakAccount booked = ledger.Booked();
    const EndToEnd::SoakAccount& lost = ledger.Lost();
    fmt::print("levels: {} completed and kept, {} more completed and lost to crashes (seed {})\n",
               booked.Levels, lost.Levels, seed);
    fmt::print("downloads: levels up to {} came from the content server\n", report.DownloadedMax);
    fmt::print("steps: {}\n", report.Steps);
    for (const auto& [kind, count] : report.StepKinds)
        fmt::print("  {:<24} {}\n", kind, count);
    // The terms follow the sum in SoakLedger::Coins(), pending bookings included, so the printed
    // figures add up to the printed total.
    fmt::print("ledger: {} starting coins + {} for {} levels + {} for {} daily challenges + {} for {} videos "
               "- {} for "
               "{} hints = {} coins, as the game shows\n",
               ledger.StartingCoins(), booked.LevelRewards, booked.Levels, booked.DailyRewards,
               booked.DailyChallenges, booked.VideoRewards, booked.Videos, booked.Prices, booked.Hints,
               ledger.Coins());
    fmt::print("crashes: {}, which took back {} coins for {} levels, {} for {} videos and {} for {} hints\n",
               ledger.Crashes(), lost.LevelRewards, lost.Levels, lost.VideoRewards, lost.Videos, lost.Prices,
               lost.Hints);
    // The soak stops at its first failed check, so the front entry tells where it ended.
    fmt::print("failures: {}\n", report.Failures.empty() ? "none" : report.Failures.front());
}

} // namespace

int main(int argc, char* argv[])
{
    Engine::SdlBackends::Install();
    // Installed before SDL starts, which then leaves it in place.
    std::signal(SIGINT, Interrupt);
    std::signal(SIGTERM, Interrupt);
    int32_t levels = 500;
    uint32_t seed = 1;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        // A `--seed` with nothing after it falls through to the usage text, as its dashes fail the
        // digits test below. The value is consumed by `++i`, so in `--seed 7` the 7 is not taken
        // for a level count.
        if (arg == "--seed" && i + 1 < argc)
            seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string_view::npos)
            levels = std::stoi(std::string(arg));
        else
        {
            fmt::print(stderr, "{}", Usage);
            return 2;
        }
    }
    // Declared before the run and kept to the end of main, because the soak's content and data
    // live inside it.
    const EngineTests::TempFolder work;
    EndToEnd::SoakOptions options =
        EndToEnd::RepositorySoak(WORDFRAME_SOURCE_DIR, WORDFRAME_GAME_ASSETS, work.Path(), levels);
    options.Seed = seed;
    options.Progress = [](const std::string& line) {
        fmt::print("{}\n", line);
        // Output to a pipe or a file is buffered in blocks, so without the flush progress would
        // show up late.
        std::fflush(stdout);
    };
    options.Stopped = [] { return interrupted != 0; };
    fmt::print("soak: {} levels, seed {}\n", options.Levels, options.Seed);
    std::fflush(stdout);
    const EndToEnd::SoakReport report = EndToEnd::RunSoak(options);
    Print(report, seed);
    if (interrupted)
        fmt::print("interrupted\n");
    return report.Failures.empty() && !interrupted ? 0 : 1;
}
