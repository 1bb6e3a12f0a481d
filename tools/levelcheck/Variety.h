// Variety.h
// Checks that the level pools do not repeat themselves: the same word in too many levels, on two
// days in a row, inside another word of its level, or too long too early in the ramp.
#pragma once

#include "tools/levelcheck/LevelCheck.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Tools
{

/** The most frequent words of each pool and language, and every warning on variety. */
struct VarietyReport
{
    std::vector<std::string> Frequencies; // one line per pool and language, most frequent first
    std::vector<LevelProblem> Warnings;
};

/**
 * Words are compared per language, ignoring case, and counted once per level. The common levels
 * are the files named by a number (packed and downloaded alike), the daily pool the files of the
 * "daily" folders and of a published tree's "dailychallenge/data" (`LevelCheck::IsDailyLevelFile`).
 */
class Variety final
{
public:
    static constexpr size_t DailyShare = 6;      // a word in at most one daily level in six
    static constexpr size_t CommonShare = 12;    // and in at most one common level in twelve
    static constexpr size_t LongWordLength = 11; // letters to type, spaces and hyphens not counted
    static constexpr int LongWordsFrom = 21;     // the third band of ten levels is the first with long words
    static constexpr size_t FrequentShown = 5;

    /**
     * The variety of `levelFiles`. `dayKeys` are the month-day keys of the published calendar in
     * order ("0101" to "1231" with "0229") and `calendar` the daily file published on each of them;
     * a year without 29 February goes from "0228" to "0301", and every year from "1231" to "0101".
     */
    static VarietyReport Check(const std::vector<std::filesystem::path>& levelFiles,
                               const std::vector<std::string>& dayKeys,
                               const std::vector<std::filesystem::path>& calendar);

    /** The files of `levelFiles` in the daily pool, in the given order. */
    static std::vector<std::filesystem::path> DailyPool(const std::vector<std::filesystem::path>& levelFiles);
};

} // namespace Tools
