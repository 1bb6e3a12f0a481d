// Soak.h
// A long run of the real game by the script driver's bot, on a seeded random plan, checked after every step.
#pragma once

#include "tests/e2e/soak/SoakLedger.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace EndToEnd
{

struct SoakOptions
{
    /** Common levels to complete (and keep: a crash takes back what it rolls back). */
    int32_t Levels = 500;
    /** Seeds the plan and the game. */
    uint32_t Seed = 1;
    /** The repository's packed levels (assets/Levels) and content sources (content-src). */
    std::filesystem::path PackedLevels;
    std::filesystem::path ContentSources;
    /** The game's built resources, and the settings file whose prices and rewards the ledger books. */
    std::filesystem::path Assets;
    std::filesystem::path Settings;
    /** Where the content and the data folder go. */
    std::filesystem::path Work;
    /** Told a line now and then while the soak runs. */
    std::function<void(const std::string&)> Progress;
    /** Asked before every step: true ends the soak there, with the report of what ran. */
    std::function<bool()> Stopped;
    /**
     * Called with the store file after every step, before it is checked; may be empty. The soak's own
     * tests change the file there as a faulty save would.
     */
    std::function<void(const std::filesystem::path&)> AfterEachStep;
};

/** The options of a soak of `levels` levels over the repository at `repository` and the resources it built.
 */
SoakOptions RepositorySoak(const std::filesystem::path& repository, const std::filesystem::path& assets,
                           const std::filesystem::path& work, int32_t levels);

struct SoakReport
{
    int32_t Steps = 0;
    /** How many steps of each kind ran. */
    std::map<std::string, int32_t> StepKinds;
    SoakLedger Ledger{0};
    /** The highest common level the game had downloaded. */
    int32_t DownloadedMax = 0;
    /** The first check that failed, with its step; the soak stops there. */
    std::vector<std::string> Failures;
};

/**
 * Plays `options.Levels` common levels of the game from a fresh install, headless in this process,
 * through the script driver: `solve` for words, the hints, shuffles, pauses, restarts, crashes and
 * language changes drawn by a plan seeded with `options.Seed`, the levels past the packed ones
 * downloaded from a content server on 127.0.0.1. After every step the game's coins and level number
 * must be those of the soak's own ledger (after a crash, those of the last save), the store file must
 * hold every key as the game does (each step ends long after the last write, which is saved a few frames
 * after it), and no error may have been logged.
 */
SoakReport RunSoak(const SoakOptions& options);

} // namespace EndToEnd
