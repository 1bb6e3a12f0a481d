// LevelRepositoryTests.cpp
// The catalogue: packed levels by name, downloaded levels registered without reading them, daily
// challenge days from today on, and the random level draw.
#include "game/content/LevelRepository.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/platform/Culture.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Resources.h"
#include "game/level/Level.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Engine::DateTime;
using Engine::LogLevel;
using VantorelLab::Level;
using VantorelLab::LevelRepository;

// A packed resources folder with level texts by the given names, listed in the given order, and
// an empty data folder; the fake clock starts on the 7th of March.
class Catalogue
{
public:
    // The members are built before this body runs, so the application and the log are ready. The
    // body then writes the files, sets the process-wide roots and initializes the repository last,
    // since that is when the packed levels are read from those roots.
    explicit Catalogue(const std::vector<std::string>& packedNames)
    {
        std::filesystem::create_directories(_assets / "Levels");
        {
            // The inner block closes the index before Initialize runs; a stream still open could
            // hold lines that have not reached the disk.
            std::ofstream index(_assets / "resources.index");
            for (const std::string& name : packedNames)
            {
                // The name is written as the level's number when it starts with a digit: "3" gives
                // 3, while "level" gives 0. A test can therefore tell from Number() which file a
                // level came from.
                std::ofstream(_assets / ("Levels/" + name + ".json"))
                    << R"({"number": )" << (std::isdigit(name[0]) ? name : "0")
                    << R"(, "languages": [{"code": "en", "words": [{"value": "SUN", "letters": "SUNQ"}]}]})";
                index << "Levels/" << name << ".json\n";
            }
        }
        Engine::Resources::SetRoot(_assets.Path());
        Engine::PersistentData::SetPath(_data.Path());
        Repository.Initialize();
    }
    // Runs before the members are destroyed, so the process-wide paths are cleared while both
    // folders still exist. Two catalogues must not be alive at once, as they would share those
    // paths.
    ~Catalogue()
    {
        Engine::Resources::SetRoot("");
        Engine::PersistentData::SetPath("");
    }

    // Declared first, so it is already capturing when the application and the repository are built
    // and picks up the lines logged during Initialize.
    Engine::LogCapture Log;

private:
    EngineTests::TempFolder _assets;
    EngineTests::TempFolder _data;
    // Called from the initializer of App, before that member and Repository exist, so it must not
    // use either of them.
    Engine::ApplicationOptions Options() const
    {
        Engine::ApplicationOptions options;
        options.ClockStart = DateTime(2026, 3, 7, 10, 0, 0);
        return options;
    }

public:
    Engine::Application App{Options()};
    LevelRepository Repository;
};

// Counts down, so Numbers(3) gives "3", "2", "1" and the index lists the levels in the opposite
// order to their places.
std::vector<std::string> Numbers(int count)
{
    std::vector<std::string> names;
    for (int n = count; n >= 1; --n) // the index order does not matter
        names.push_back(std::to_string(n));
    return names;
}

TEST(LevelRepository, PackedLevelsTakeTheirPlaceFromTheirNamesAndDownloadedOnesFollowUnread)
{
    Catalogue catalogue(Numbers(3));
    EXPECT_EQ(catalogue.Repository.GetTotalNumberOfCommonBundledLevels(), 3);
    for (int32_t number = 1; number <= 3; ++number)
        EXPECT_EQ(catalogue.Repository.GetCommonLevel(number)->Number(), number);
    catalogue.Log.Clear();

    // The argument is the highest level number and not a count. With three packed levels, 5 adds
    // levels 4 and 5, hence the "2 levels" in the log.
    catalogue.Repository.LoadDownloadedCommonLevels(5);
    EXPECT_EQ(catalogue.Repository.GetTotalNumberOfLevels(), 5);
    EXPECT_EQ(catalogue.Repository.GetTotalNumberOfCommonBundledLevels(), 3);
    // Only the success line: the missing files of levels 4 and 5 are not looked at.
    EXPECT_EQ(catalogue.Log.Entries().size(), 1u);
    EXPECT_TRUE(catalogue.Log.Contains(LogLevel::Info, "Successfully added 2 levels to database"));
    const Level* fourth = catalogue.Repository.GetCommonLevel(4);
    ASSERT_NE(fourth, nullptr);
    EXPECT_TRUE(fourth->Downloaded());
    // The file arrives after the registration and is read on first use, from the download path.
    std::filesystem::create_directories(
        std::filesystem::path(LevelRepository::GetDownloadedCommonDataPath(4)).parent_path());
    std::ofstream(LevelRepository::GetDownloadedCommonDataPath(4))
        << R"({"number": 4, "languages": [{"code": "en", "words": [{"value": "SUN", "letters": "SUNQ"}]}]})";
    // The pointer was taken before the file existed. The level reads its contents at this call, so
    // registration must not depend on the file being there.
    EXPECT_EQ(fourth->Number(), 4);

    catalogue.Log.Clear();
    // The same maximum again has nothing to add, and the success line is left out when nothing was
    // added.
    catalogue.Repository.LoadDownloadedCommonLevels(5);
    EXPECT_TRUE(catalogue.Log.Entries().empty());
    // A missing maximum counts as 0, which lies below the five known levels. Nothing is removed,
    // so the total does not shrink.
    catalogue.Repository.LoadDownloadedCommonLevels(std::nullopt); // no remote content controller: 0
    EXPECT_EQ(catalogue.Repository.GetTotalNumberOfLevels(), 5);
    EXPECT_EQ(catalogue.Repository.GetCommonLevel(6), nullptr);
    EXPECT_EQ(catalogue.Log.CountAt(LogLevel::Info), 0);
}

TEST(LevelRepository, DownloadedNumbersAlreadyPackedAreNotAddedAndABadPackedNameIsSkipped)
{
    // The upper end of the valid range is the number of packed files, here 4. "level" is no number
    // and "9" is past the end, which leaves levels 1 and 2.
    Catalogue catalogue({"2", "level", "1", "9"});
    EXPECT_TRUE(catalogue.Log.Contains(LogLevel::Error,
                                       "Packed level \"level\" is not named by a level number from 1 to 4"));
    EXPECT_TRUE(catalogue.Log.Contains(LogLevel::Error,
                                       "Packed level \"9\" is not named by a level number from 1 to 4"));
    EXPECT_EQ(catalogue.Repository.GetTotalNumberOfCommonBundledLevels(), 2);
    EXPECT_EQ(catalogue.Repository.GetCommonLevel(2)->Number(), 2);

    catalogue.Log.Clear();
    catalogue.Repository.LoadDownloadedCommonLevels(2);
    EXPECT_EQ(catalogue.Repository.GetTotalNumberOfLevels(), 2);
    // Number 2 is both packed and within the downloaded maximum; the packed level keeps its place.
    EXPECT_FALSE(catalogue.Repository.GetCommonLevel(2)->Downloaded());
    EXPECT_TRUE(catalogue.Log.Entries().empty());
}

TEST(LevelRepository, PackedLevelsEndAtTheFirstMissingNumberSoNoneIsPlayedUnderAnother)
{
    // Each file's contents carry its name as their number (0 for a name without digits).
    const struct
    {
        std::vector<std::string> names;
        // Worked through: "1", "3", "bad" are three files, so 3 is a valid name, but with 2 absent
        // the levels end at 1. "2", "3" are two files, so 3 is out of range, and without level 1
        // nothing is left.
        int32_t packed;
        // A leading zero counts as a bad name, so "03" is refused by its spelling and not reported
        // as a level after a gap.
        std::vector<std::string> errors;
    } cases[] = {
        {{"1", "3", "bad"},
         1,
         {"Packed level \"bad\" is not named by a level number from 1 to 3",
          "Packed level 3 is left out: level 2 is missing"}},
        {{"1", "2", "03"}, 2, {"Packed level \"03\" is not named by a level number from 1 to 3"}},
        {{"2", "3"},
         0,
         {"Packed level \"3\" is not named by a level number from 1 to 2",
          "Packed level 2 is left out: level 1 is missing"}},
    };
    for (const auto& c : cases)
    {
        Catalogue catalogue(c.names);
        EXPECT_EQ(catalogue.Repository.GetTotalNumberOfCommonBundledLevels(), c.packed);
        for (int32_t number = 1; number <= c.packed; ++number)
            EXPECT_EQ(catalogue.Repository.GetCommonLevel(number)->Number(), number);
        // The exact count shows that no other error was logged beside the expected ones.
        EXPECT_EQ(catalogue.Log.CountAt(LogLevel::Error), static_cast<int>(c.errors.size()));
        for (const std::string& error : c.errors)
            EXPECT_TRUE(catalogue.Log.Contains(LogLevel::Error, error)) << error;
    }
}

// Puts a day's daily challenge contents where the downloads would.
void WriteDailyLevel(DateTime day, const std::string& contents = R"({"number": 7, "languages": [{"code": "en",
    "words": [{"value": "OWL", "letters": "OWLR"}]}]})")
{
    // The path comes from the repository's own getter, so the file lands exactly where the level
    // will look for it.
    const std::filesystem::path path = LevelRepository::GetDownloadedChallengeDataPath(day);
    std::filesystem::create_directories(path.parent_path());
    // Opening the stream truncates an existing file, so a second call for the same day replaces
    // its contents.
    std::ofstream(path) << contents;
}

TEST(LevelRepository, DailyLevelsAreRegisteredFromTodayUpToTheLatestDayAndKeepTheirObjects)
{
    Catalogue catalogue(Numbers(1));
    const DateTime today(2026, 3, 7);
    for (int day = 0; day <= 3; ++day)
        WriteDailyLevel(today.AddDays(day));
    // The files are on disk, but a day is offered only after it has been registered.
    EXPECT_EQ(catalogue.Repository.GetCurrentDailyChallengeLevel(), nullptr);

    // The latest day lies before today, so the range from today on is empty and no last date is
    // set.
    catalogue.Repository.LoadDownloadedDailyLevels(today.AddDays(-1));
    EXPECT_EQ(catalogue.Repository.GetLastDailyChallengeDate(), std::nullopt);

    catalogue.Repository.LoadDownloadedDailyLevels(today.AddDays(3));
    EXPECT_EQ(catalogue.Repository.GetLastDailyChallengeDate(), today.AddDays(3));
    EXPECT_TRUE(
        catalogue.Log.Contains(LogLevel::Info, "Successfully added daily challenge levels up to " +
                                                   Engine::Culture::GeneralDateTime(today.AddDays(3))));
    Level* todays = catalogue.Repository.GetCurrentDailyChallengeLevel();
    ASSERT_NE(todays, nullptr);
    EXPECT_TRUE(todays->IsDailyChallenge());
    EXPECT_EQ(todays->DailyChallengeKey(), "0307");

    // The latest date moves back from the 10th to the 8th of March. The reported date follows it,
    // while the level object for today stays the same one.
    catalogue.Repository.LoadDownloadedDailyLevels(today.AddDays(1));
    EXPECT_EQ(catalogue.Repository.GetCurrentDailyChallengeLevel(), todays); // the progress in it survives
    EXPECT_EQ(catalogue.Repository.GetLastDailyChallengeDate(), today.AddDays(1));

    // The 9th and 10th lie past the lowered date but still give their levels: registering a
    // shorter range does not drop the days already known.
    for (int day = 1; day <= 3; ++day)
    {
        // The level is chosen by the clock's date at the time of the call, so moving the clock is
        // enough and no new registration is needed.
        catalogue.App.GetFakeClock()->Set(today.AddDays(day).AddSeconds(60));
        ASSERT_NE(catalogue.Repository.GetCurrentDailyChallengeLevel(), nullptr) << day;
        EXPECT_EQ(catalogue.Repository.GetCurrentDailyChallengeLevel()->DailyChallengeKey(),
                  today.AddDays(day).ToString("MMdd"));
    }
    catalogue.App.GetFakeClock()->Set(today.AddDays(4));
    EXPECT_EQ(catalogue.Repository.GetCurrentDailyChallengeLevel(), nullptr);
}

TEST(LevelRepository, ADailyLevelWithoutWordsIsNotOfferedUntilItsFileIsReadAfresh)
{
    Catalogue catalogue(Numbers(1));
    const DateTime today(2026, 3, 7);
    // Registered for days whose files never came (the clock went back), or came cut short.
    catalogue.Repository.LoadDownloadedDailyLevels(today.AddDays(2));
    // The text breaks off inside the open word list, so the file exists but cannot be parsed.
    WriteDailyLevel(today.AddDays(1), R"({"number": 7, "languages": [{"code": "en", "words": [)");
    catalogue.Log.Clear();
    EXPECT_EQ(catalogue.Repository.GetCurrentDailyChallengeLevel(), nullptr);
    EXPECT_TRUE(catalogue.Log.Contains(LogLevel::Warning,
                                       "Today's daily challenge level has no words to play: " +
                                           LevelRepository::GetDownloadedChallengeDataPath(today)));

    // Downloaded again: the next registration reads the new files instead of the failed parse.
    WriteDailyLevel(today);
    EXPECT_EQ(catalogue.Repository.GetCurrentDailyChallengeLevel(), nullptr); // never re-read by itself
    // The date is the same as in the first registration, so an equal date must not be a reason to
    // skip the work: levels without words have to be read again here.
    catalogue.Repository.LoadDownloadedDailyLevels(today.AddDays(2));
    Level* todays = catalogue.Repository.GetCurrentDailyChallengeLevel();
    ASSERT_NE(todays, nullptr);
    EXPECT_TRUE(todays->HasWords());
    // Tomorrow's file is still the cut one, so reading it afresh gives no words either.
    catalogue.App.GetFakeClock()->Set(today.AddDays(1).AddSeconds(60));
    EXPECT_EQ(catalogue.Repository.GetCurrentDailyChallengeLevel(), nullptr);
}

TEST(LevelRepository, ARandomLevelIsDrawnFromTheLevelsAtTheOffsetOrBelowWhenThereAreTooFew)
{
    Catalogue catalogue(Numbers(4));
    catalogue.Repository.LoadDownloadedCommonLevels(10);
    // Downloaded levels have no files here, so a level is known by its place, not its contents.
    std::map<const Level*, int32_t> numbers;
    for (int32_t number = 1; number <= 10; ++number)
        numbers[catalogue.Repository.GetCommonLevel(number)] = number;
    const struct
    {
        // Worked through with ten levels: 3+2 is 5, so 5 to 10. 9+3 is past the end, so the draw
        // goes below, 1 to 9-3. For 2 and 9 both sides are out of range, so all ten are used. 5+5
        // is 10, which leaves one level.
        int32_t current, offset, lowest, highest;
    } cases[] = {{3, 2, 5, 10}, {9, 3, 1, 6}, {2, 9, 1, 10}, {5, 5, 10, 10}};
    for (const auto& c : cases)
    {
        // Both starting values lie outside 1 to 10 on the far side, so the first draw replaces
        // them.
        int32_t lowest = 100, highest = 0;
        // With at most ten levels drawn evenly, the chance that 300 draws miss a given end is 0.9
        // to the power of 300, about 2 in 10^14, so both ends can be expected exactly.
        for (int draw = 0; draw < 300; ++draw)
        {
            // The lookup throws for a pointer that is not in the map, so a null or unknown level
            // fails the test at once.
            const int32_t number = numbers.at(catalogue.Repository.GetRandomCommonLevel(c.current, c.offset));
            lowest = std::min(lowest, number);
            highest = std::max(highest, number);
        }
        EXPECT_EQ(lowest, c.lowest) << c.current << "+" << c.offset;
        EXPECT_EQ(highest, c.highest) << c.current << "+" << c.offset;
    }
}

} // namespace
