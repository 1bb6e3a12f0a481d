// Variety.cpp
// Checks that the level pools do not repeat themselves.
#include "tools/levelcheck/Variety.h"

#include "engine/core/LogCapture.h"
#include "engine/platform/Culture.h"
#include "game/level/LevelData.h"
#include "game/level/OrdinalIgnoreCase.h"
#include "game/rules/GameSettings.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace Tools
{
namespace
{

namespace fs = std::filesystem;

// A level's words by language, upper-cased, each once.
using LevelWords = std::map<std::string, std::set<std::u16string>>;

// Works one UTF-16 unit at a time, so the length cannot change. The word is taken by value, which
// leaves the loaded level data as it was.
std::u16string Upper(std::u16string word)
{
    std::transform(word.begin(), word.end(), word.begin(), Engine::Culture::ToUpper);
    return word;
}

// Loads the file through the game's own LevelData. A language gets an entry only once it has an
// item, so the later checks never meet a language with an empty word set. Upper-casing before the
// insert makes spellings that differ only in case fall together, which is how a word counts once
// per level.
LevelWords ReadWords(const fs::path& levelFile)
{
    auto levelData = VantorelLab::LevelData::FromDownloads(levelFile.string(), "", false);
    LevelWords words;
    for (const auto& [code, items] : levelData->LocalizedLevelDataItems())
        for (const auto& item : items)
            words[code].insert(Upper(item.Word));
    return words;
}

struct Pool
{
    // Appears at the start of the pool's frequency lines, and stands in place of a file path in
    // its warnings.
    std::string Name;
    // The divisor of the pool's limit: a word may be in one level out of this many. It must not be
    // zero.
    size_t Share;
    std::vector<fs::path> Files;
};

// Each pool's most frequent words, and a warning for each word past the pool's share.
void CheckShares(const Pool& pool, const std::map<fs::path, LevelWords>& words, VarietyReport& report)
{
    // Without this, an empty pool would go through the counting for nothing; it simply has no
    // frequency lines.
    if (pool.Files.empty())
        return;
    // Holds the number of levels that have a word, not the number of times it occurs, because the
    // word sets were freed of duplicates in ReadWords.
    std::map<std::string, std::map<std::u16string, size_t>> counts; // by language, then word
    for (const auto& file : pool.Files)
        for (const auto& [code, levelWords] : words.at(file))
            for (const auto& word : levelWords)
                ++counts[code][word];
    // Whole-number division rounds down: 40 daily levels with a share of 6 give a limit of 6, so a
    // word in 7 of them is warned about. Five daily levels would give 0, which is raised to 1, so
    // there a word needs two levels to be warned about.
    const size_t limit = std::max<size_t>(1, pool.Files.size() / pool.Share); // one level is no repetition
    for (const auto& [code, wordCounts] : counts)
    {
        std::vector<std::pair<std::u16string, size_t>> ranked(wordCounts.begin(), wordCounts.end());
        // The pairs come out of the map in word order and a stable sort keeps that order among
        // equal counts, so the same files print the same lines on each run.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        std::string line = fmt::format("{} [{}] most frequent:", pool.Name, code);
        for (size_t i = 0; i < std::min(ranked.size(), Variety::FrequentShown); ++i)
            line += fmt::format(" {} {}/{}", Engine::Culture::ToUtf8(ranked[i].first), ranked[i].second,
                                pool.Files.size());
        report.Frequencies.push_back(std::move(line));
        // Goes through the whole ranking, not just the words shown in the frequency line, so a
        // word past the limit is warned about even when it is not among the first few.
        for (const auto& [word, count] : ranked)
            if (count > limit)
                report.Warnings.push_back({pool.Name, code, Engine::Culture::ToUtf8(word),
                                           fmt::format("in {} of {} levels, more than one in {}", count,
                                                       pool.Files.size(), pool.Share),
                                           true});
    }
}

// Returns index pairs into the keys, earlier day first. The full 366 keys give 365 pairs of
// adjacent days, then 0228 to 0301 (58 and 60) for years without a leap day, then the last day to
// the first (365 and 0).
std::vector<std::pair<size_t, size_t>> NeighbouringDays(const std::vector<std::string>& dayKeys)
{
    std::vector<std::pair<size_t, size_t>> pairs;
    // Written as day + 1 < size because size - 1 would wrap round to a huge number on an empty
    // list.
    for (size_t day = 0; day + 1 < dayKeys.size(); ++day)
        pairs.emplace_back(day, day + 1);
    const auto find = [&](const char* key) {
        // A key that is not found gives the list's size, which the test below takes as absent.
        return static_cast<size_t>(std::find(dayKeys.begin(), dayKeys.end(), key) - dayKeys.begin());
    };
    const size_t february28 = find("0228");
    const size_t march1 = find("0301");
    if (february28 < dayKeys.size() && march1 < dayKeys.size())
        pairs.emplace_back(february28, march1);
    if (dayKeys.size() > 1)
        pairs.emplace_back(dayKeys.size() - 1, 0);
    return pairs;
}

// A word on two days in a row: each pair of files once, however often the calendar repeats it.
void CheckNeighbouringDays(const std::vector<std::string>& dayKeys, const std::vector<fs::path>& calendar,
                           const std::map<fs::path, LevelWords>& words, VarietyReport& report)
{
    // The two lists are read by the same index, so they must be equally long. An empty daily pool
    // gives an empty calendar and ends here, without warnings.
    if (calendar.size() != dayKeys.size())
        return;
    // With a pool of 7 the pair of files 0 and 1 comes back every week but is looked at once. The
    // turn of the year adds the pair 1 and 0, since day 365 has file 365 % 7 = 1. The order within
    // a pair matters, so 0 then 1 and 1 then 0 are both checked.
    std::set<std::pair<fs::path, fs::path>> checked;
    for (const auto& [before, after] : NeighbouringDays(dayKeys))
    {
        const auto& first = calendar[before];
        const auto& second = calendar[after];
        // The insert comes first and records the pair. The two counts then guard the at() calls
        // below, which would throw for a calendar file that is not among the level files checked.
        if (!checked.insert({first, second}).second || words.count(first) == 0 || words.count(second) == 0)
            continue;
        for (const auto& [code, levelWords] : words.at(second))
        {
            const auto previous = words.at(first).find(code);
            // Words are compared within one language, so a language that the earlier day's file
            // lacks has nothing to repeat.
            if (previous == words.at(first).end())
                continue;
            for (const auto& word : levelWords)
                if (previous->second.count(word) > 0)
                    report.Warnings.push_back(
                        {second, code, Engine::Culture::ToUtf8(word),
                         fmt::format("published on {} right after {} ({}), which has it too", dayKeys[after],
                                     dayKeys[before], first.filename().string()),
                         true});
        }
    }
}

bool Contains(const std::u16string& longer, const std::u16string& shorter)
{
    return std::search(longer.begin(), longer.end(), shorter.begin(), shorter.end(),
                       [](char16_t a, char16_t b) { return VantorelLab::OrdinalIgnoreCase::Equals(a, b); }) !=
           longer.end();
}

// What a player types: a phrase such as ROTER PANDA is two short words, not one long one.
size_t TypedLength(const std::u16string& word)
{
    return static_cast<size_t>(std::count_if(
        word.begin(), word.end(), [](char16_t c) { return !VantorelLab::GameSettings::IsSpecialChar(c); }));
}

// A word inside another of its level (HORN in NASHORN) gives the other away, or is given away.
void CheckLevel(const fs::path& file, const LevelWords& words, VarietyReport& report)
{
    // Empty for a file not named by a number, which then skips the long-word check but not the one
    // for words inside others.
    const auto number = LevelCheck::CommonLevelNumber(file);
    for (const auto& language : words) // not a structured binding: the lambda below captures the code
        for (const auto& word : language.second)
        {
            const auto warn = [&](std::string text) {
                report.Warnings.push_back(
                    {file, language.first, Engine::Culture::ToUtf8(word), std::move(text), true});
            };
            // Compares all ordered pairs of the level's words, and the warning goes to the inner
            // word. The set has no duplicates, so other != word leaves out just the word itself.
            for (const auto& other : language.second)
                if (other != word && Contains(other, word))
                    warn(fmt::format("inside \"{}\" of the same level", Engine::Culture::ToUtf8(other)));
            // ROTER PANDA is 11 characters but 10 to type, so it stays under the limit of 11 and
            // may appear before level 21.
            const size_t typed = TypedLength(word);
            if (number && *number < Variety::LongWordsFrom && typed >= Variety::LongWordLength)
                warn(fmt::format("{} letters to type, but words of {} or more come from level {} on", typed,
                                 Variety::LongWordLength, Variety::LongWordsFrom));
        }
}

} // namespace

// Keeps the order of the input. That order matters to callers that hand the result to
// Publisher::DailyCalendar, since it decides which file falls on which day.
std::vector<fs::path> Variety::DailyPool(const std::vector<fs::path>& levelFiles)
{
    std::vector<fs::path> daily;
    std::copy_if(levelFiles.begin(), levelFiles.end(), std::back_inserter(daily),
                 LevelCheck::IsDailyLevelFile);
    return daily;
}

VarietyReport Variety::Check(const std::vector<fs::path>& levelFiles, const std::vector<std::string>& dayKeys,
                             const std::vector<fs::path>& calendar)
{
    const Engine::LogCapture quiet; // a file the game cannot read is the level check's to report
    std::map<fs::path, LevelWords> words;
    Pool daily{"daily levels", DailyShare, DailyPool(levelFiles)};
    Pool common{"common levels", CommonShare, {}};
    for (const auto& file : levelFiles)
    {
        // Must be filled for all files before the pools are checked, because CheckShares looks its
        // files up with at().
        words[file] = ReadWords(file);
        // A daily file may be named by a number too, so the daily test keeps it from being counted
        // in both pools.
        if (LevelCheck::CommonLevelNumber(file) && !LevelCheck::IsDailyLevelFile(file))
            common.Files.push_back(file);
    }
    VarietyReport report;
    for (const Pool* pool : {&common, &daily})
        CheckShares(*pool, words, report);
    CheckNeighbouringDays(dayKeys, calendar, words, report);
    // Covers files of neither pool as well. Walking the map puts these warnings in path order,
    // after those on shares and on neighbouring days.
    for (const auto& [file, levelWords] : words)
        CheckLevel(file, levelWords, report);
    return report;
}

} // namespace Tools
