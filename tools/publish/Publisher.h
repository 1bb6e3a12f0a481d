// Publisher.h
// Builds the content server's tree from the committed content sources.
#pragma once

#include "tools/levelcheck/LevelCheck.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Tools
{

/** What a publishing run did, or the problems that stopped it. */
struct PublishResult
{
    std::vector<LevelProblem> Problems; // nothing was written when there are any
    int FirstLevel = 0;
    int MaxLevel = 0;
    size_t DailyLevelCount = 0;
};

/**
 * Turns content sources (`levels/<n>.json` with `levels/photos/<n>.jpg`, and the daily pool
 * `daily/<name>.json` with `daily/photos/<name>.jpg`) into the tree the game downloads from:
 * `tarnisk/levels/max_level`, `tarnisk/levels/data/<n>.json`, `tarnisk/levels/img/<n>.jpg`,
 * `tarnisk/dailychallenge/data/<MMdd>.json` and `tarnisk/dailychallenge/img/<MMdd>.jpg`.
 */
class Publisher final
{
public:
    /** The month-day key of every day a year can have, 0101 to 1231 with 0229, in calendar order. */
    static std::vector<std::string> DailyKeys();

    /** The daily level published on each day of `DailyKeys()`: the pool in its order, over and over. */
    static std::vector<std::filesystem::path> DailyCalendar(const std::vector<std::filesystem::path>& pool);

    /**
     * Checks every source and, only when nothing is wrong, replaces `target` with a freshly built
     * tree. With `packedLevels` (the game's packed "Levels" folder) the remote levels must continue
     * right after the packed ones.
     */
    static PublishResult Publish(const std::filesystem::path& sources, const std::filesystem::path& target,
                                 const std::optional<std::filesystem::path>& packedLevels);
};

} // namespace Tools
