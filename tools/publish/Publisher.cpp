// Publisher.cpp
// Builds the content server's tree from the committed content sources.
#include "tools/publish/Publisher.h"

#include "engine/core/DateTime.h"

#include <fmt/core.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

namespace Tools
{
namespace
{

namespace fs = std::filesystem;

constexpr int LeapYear = 2024; // any leap year gives every month-day key once

struct Sources
{
    // The key order is relied on: the first entry is the first published level, the last one gives
    // max_level, and neighbours in the map show the gaps.
    std::map<int, fs::path> Levels; // by number
    std::vector<fs::path> Daily;    // by file name, the order days are given out in
};

// Looks at the folder itself, not at folders inside it, and matches the extension exactly.
std::vector<fs::path> JsonFilesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    // With an error code the iterator does not throw on a folder that cannot be opened but yields
    // nothing. The caller then sees an empty list, which Gather reports as having no levels.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Directory order is unspecified, and the daily calendar follows this one. Paths sort as text,
    // 10.json before 2.json, which does no harm to common levels because their map is keyed by
    // number.
    std::sort(files.begin(), files.end());
    return files;
}

// For levels/12.json this is levels/photos/12.jpg. CheckSource demands this path and CopyLevel
// reads from it, so both must go on using this function.
fs::path PublishedPhoto(const fs::path& levelFile)
{
    return levelFile.parent_path() / "photos" / (levelFile.stem().string() + ".jpg");
}

// The checker's problems (its warnings are the level checker's to show) and the one the server's
// paths add: photos are served as .jpg.
void CheckSource(const fs::path& levelFile, std::vector<LevelProblem>& problems)
{
    const auto checked = LevelCheck::CheckFile(levelFile);
    std::copy_if(checked.begin(), checked.end(), std::back_inserter(problems),
                 [](const LevelProblem& problem) { return !problem.Warning; });
    const auto photo = LevelCheck::FindPhoto(levelFile);
    // Compares paths as text, so a photo in "Photos" or with another extension is refused even
    // though FindPhoto accepts it. When no photo is found, nothing is added here.
    if (photo && *photo != PublishedPhoto(levelFile))
        problems.push_back(
            {levelFile, "", "", fmt::format("the photo must be {}", PublishedPhoto(levelFile).string())});
}

// The game downloads levels in order and never gets past one the server lacks.
void CheckLevelSequence(const fs::path& folder, const std::map<int, fs::path>& levels,
                        const std::optional<fs::path>& packedLevels, std::vector<LevelProblem>& problems)
{
    // The checks below read the first entry, which an empty map does not have.
    if (levels.empty())
    {
        problems.push_back({folder, "", "", "no levels to publish"});
        return;
    }
    if (packedLevels)
    {
        // Counts the packed files without reading their names, so they are taken to be numbered
        // from 1 without gaps. With 20 packed levels the first published one must be 21.
        const int packedCount = static_cast<int>(JsonFilesIn(*packedLevels).size());
        if (levels.begin()->first != packedCount + 1)
            problems.push_back(
                {folder, "", "",
                 fmt::format("the first level is {}, but the game packs {} and downloads from {}",
                             levels.begin()->first, packedCount, packedCount + 1)});
    }
    for (auto next = std::next(levels.begin()); next != levels.end(); ++next)
    {
        // Levels 21 and 24 give 22 to 23, a range; 21 and 23 give 22 to 22, a single level; 21 and
        // 22 give 22 to 21, which is no gap and matches neither branch.
        const int missingFrom = std::prev(next)->first + 1;
        const int missingTo = next->first - 1;
        if (missingFrom == missingTo)
            problems.push_back({folder, "", "", fmt::format("level {} is missing", missingFrom)});
        else if (missingFrom < missingTo)
            problems.push_back(
                {folder, "", "", fmt::format("levels {} to {} are missing", missingFrom, missingTo)});
    }
}

// Collects problems instead of stopping at the first, so one run names them all. The result is fit
// for WriteTree only if no problem was added, since either list may be empty otherwise.
Sources Gather(const fs::path& sources, const std::optional<fs::path>& packedLevels,
               std::vector<LevelProblem>& problems)
{
    Sources gathered;
    for (const auto& file : JsonFilesIn(sources / "levels"))
    {
        CheckSource(file, problems);
        if (const auto number = LevelCheck::CommonLevelNumber(file))
            gathered.Levels.emplace(*number, file); // the checker refuses any other name
    }
    CheckLevelSequence(sources / "levels", gathered.Levels, packedLevels, problems);
    for (const auto& file : JsonFilesIn(sources / "daily"))
    {
        CheckSource(file, problems);
        gathered.Daily.push_back(file);
    }
    if (gathered.Daily.empty())
        problems.push_back({sources / "daily", "", "", "no daily levels to publish"});
    return gathered;
}

// Without an overwrite option copy_file throws when the destination exists, so the root must be a
// fresh tree whose folders are already there.
void CopyLevel(const fs::path& levelFile, const fs::path& root, const std::string& kind,
               const std::string& name)
{
    fs::copy_file(levelFile, root / kind / "data" / (name + ".json"));
    fs::copy_file(PublishedPhoto(levelFile), root / kind / "img" / (name + ".jpg"));
}

void WriteMasterFile(const fs::path& file, int maxLevel)
{
    std::ofstream stream(file);
    stream << maxLevel << '\n';
    // A failed open or write only sets the stream's state, and buffered output may fail as late as
    // the flush. Throwing a filesystem_error takes the failure down the same path as a failed
    // copy.
    if (!stream.flush())
        throw fs::filesystem_error("cannot write", file, std::make_error_code(std::errc::io_error));
}

// Everything is written beside the old tree and swapped in at the end, so a failed run leaves
// the previous tree whole for a server that is still serving it.
void WriteTree(const Sources& sources, const fs::path& target)
{
    const fs::path tree = target / "tarnisk";
    // Kept inside the target folder so that the final rename moves a directory within its parent
    // instead of across file systems.
    const fs::path fresh = target / ".tarnisk.new";
    // Clears what an interrupted run may have left, which would make the copies fail on files that
    // exist.
    fs::remove_all(fresh);
    for (const char* folder : {"levels/data", "levels/img", "dailychallenge/data", "dailychallenge/img"})
        fs::create_directories(fresh / folder);
    for (const auto& [number, file] : sources.Levels)
        CopyLevel(file, fresh, "levels", std::to_string(number));
    const auto keys = Publisher::DailyKeys();
    const auto calendar = Publisher::DailyCalendar(sources.Daily);
    // Both lists come from DailyKeys and so have equal length, given a pool that is not empty;
    // Gather has made sure of that. A daily file is copied again for each day it falls on.
    for (size_t day = 0; day < keys.size(); ++day)
        CopyLevel(calendar[day], fresh, "dailychallenge", keys[day]);
    WriteMasterFile(fresh / "levels" / "max_level", sources.Levels.rbegin()->first);
    // A directory cannot be renamed onto one that has contents, so the old tree goes first, once
    // the new one is complete.
    fs::remove_all(tree);
    fs::rename(fresh, tree);
}

} // namespace

// Steps from 1 January until the year changes, which gives 366 keys; 0229 is at index 59, between
// 0228 and 0301.
std::vector<std::string> Publisher::DailyKeys()
{
    std::vector<std::string> keys;
    const Engine::DateTime first(LeapYear, 1, 1);
    for (Engine::DateTime day = first; day.Year() == LeapYear; day = day.AddDays(1))
        keys.push_back(day.ToString("MMdd"));
    return keys;
}

std::vector<fs::path> Publisher::DailyCalendar(const std::vector<fs::path>& pool)
{
    std::vector<fs::path> calendar;
    // An empty pool gives an empty calendar, which also avoids a remainder by zero below. With 7
    // files, day 7 (0108) starts again at the first file.
    const size_t days = pool.empty() ? 0 : DailyKeys().size();
    for (size_t day = 0; day < days; ++day)
        calendar.push_back(pool[day % pool.size()]);
    return calendar;
}

PublishResult Publisher::Publish(const fs::path& sources, const fs::path& target,
                                 const std::optional<fs::path>& packedLevels)
{
    PublishResult result;
    const Sources gathered = Gather(sources, packedLevels, result.Problems);
    // Stops before the target is touched. Past this point both lists are known to have entries,
    // which WriteTree and the begin() and rbegin() calls below depend on.
    if (!result.Problems.empty())
        return result;
    try
    {
        fs::create_directories(target);
        WriteTree(gathered, target);
    }
    catch (const fs::filesystem_error& failure)
    {
        result.Problems.push_back({target, "", "", fmt::format("cannot write the tree: {}", failure.what())});
        return result;
    }
    // Set only after the tree is in place, so a result with problems keeps its zeros.
    result.FirstLevel = gathered.Levels.begin()->first;
    result.MaxLevel = gathered.Levels.rbegin()->first;
    result.DailyLevelCount = gathered.Daily.size();
    return result;
}

} // namespace Tools
