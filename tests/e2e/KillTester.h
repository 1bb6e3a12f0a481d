// KillTester.h
// Kills the real game at random moments, most of them inside the save that a pause makes, and checks
// what each start after a kill reads back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace EndToEnd
{

struct KillTestOptions
{
    /** The game's executable, with its packed assets beside it. */
    std::filesystem::path Game;
    /** An empty folder for the data folders and the runs; a failed run's files are kept there. */
    std::filesystem::path Work;
    int32_t Kills = 1000;
    /** Seeds the test's own choices (what is played, when the kill falls); the game runs on a fixed seed. */
    uint64_t Seed = 1;
    /** Receives a line for every failure and a progress line now and then; may be empty. */
    std::function<void(const std::string&)> Report;
    /**
     * Called with the data folder's store file after each start has ended, before it is checked; may be
     * empty. The test's own tests change the file there as a faulty save would.
     */
    std::function<void(const std::filesystem::path&)> AfterEachRun;
};

struct KillTestFigures
{
    /** SIGKILLs that ended a running game. */
    int32_t Kills = 0;
    /** Kills that fell inside a pause: after the dump just before it and before it had returned. */
    int32_t InsideSaves = 0;
    /** Of those, the kills after which the pause's own state came back (its save had landed). */
    int32_t InsideSavesLanded = 0;
    /** States read back after a kill and compared with the ones allowed. */
    int32_t StatesChecked = 0;
    /**
     * Kills that fell before the start had read back what an earlier kill left: that start changed
     * nothing, and the next one checks the state that both kills left.
     */
    int32_t KillsBeforeReadBack = 0;
    int32_t Failures = 0;
    /** Starts of the game, killed or not. */
    int32_t Runs = 0;
    /** Data folders played on, each from a returning player's save. */
    int32_t Chains = 0;
    /** The median time from the dump before a pause to the pause's return. */
    double MedianPauseMilliseconds = 0;
    double Seconds = 0;
    std::vector<std::string> FailureLines;
};

/**
 * Plays the game on a data folder under scripts that pause (which saves) after every step, dumping the
 * state just before each pause, and kills it with SIGKILL `Kills` times, mostly at a moment drawn
 * uniformly over the window of a pause. Each start after a kill reads the state back (coins, level number
 * and every word's fixed letters): it must be the state dumped before the last pause that returned or,
 * when the kill fell inside a pause, the one dumped before that pause. Every key of the store that a kill
 * leaves must be the one its save point left: the store dumped after the last pause that returned, or
 * the store that the run before left; a kill inside a pause may leave that pause's own save, in which
 * every key of the save point before must still be there. Anything else (a mixture, an older state, a
 * key changed or lost, a store that cannot be read, an error in the log) is a failure, after which play
 * goes on from a fresh data folder.
 */
KillTestFigures RunKillTest(const KillTestOptions& options);

/** The figures as the lines that `./run killtest` prints. */
std::string Summary(const KillTestFigures& figures);

} // namespace EndToEnd
