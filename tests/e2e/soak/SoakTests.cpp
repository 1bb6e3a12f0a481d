// SoakTests.cpp
// A short soak of the real game must stay clean, and its ledger must catch a game that charges otherwise.
#include "tests/e2e/soak/Soak.h"

#include "engine/platform/SqlitePreferenceStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace
{

// Runs short soaks of 20 levels, each in its own temporary folder, and reads the verdict from the
// report. One run is left alone and must pass with every expected kind of step. The other two are
// spoiled on purpose, one through the prices the ledger books and one through the store file, and
// must stop with a single failure whose text names the cause.
EndToEnd::SoakOptions Options(const EngineTests::TempFolder& work, int32_t levels)
{
    return EndToEnd::RepositorySoak(WORDFRAME_SOURCE_DIR, WORDFRAME_GAME_ASSETS, work.Path(), levels);
}

TEST(Soak, TwentyLevelsWithEveryKindOfStepStayClean)
{
    const EngineTests::TempFolder work;
    const EndToEnd::SoakReport report = EndToEnd::RunSoak(Options(work, 20));
    ASSERT_TRUE(report.Failures.empty()) << report.Failures.front();
    EXPECT_EQ(report.Ledger.Booked().Levels, 20);
    // Level numbers start at 1, so 20 kept levels lead to 21; levels lost to a crash are in
    // neither figure.
    EXPECT_EQ(report.Ledger.Level(), 21);
    // These strings must match the keys the soak counts its steps under, so renaming a kind there
    // means changing it here.
    for (const char* kind :
         {"solve", "shuffle", "hint RemoveLetter", "hint RevealRandomLetter", "hint RevealWord", "pause",
          "restart", "crash", "language", "tutorial", "video", "daily challenge", "next day"})
        EXPECT_GT(report.StepKinds.count(kind), 0u) << kind;
    EXPECT_GT(report.Ledger.Lost().Levels, 0) << "no crash took a level back";
    EXPECT_GT(report.Ledger.Booked().DailyChallenges, 1) << "no daily challenge on a second day";
}

TEST(Soak, ALedgerWithOtherPricesThanTheGamesStopsAtTheFirstHint)
{
    const EngineTests::TempFolder work;
    EndToEnd::SoakOptions options = Options(work, 20);
    std::ifstream input(options.Settings);
    nlohmann::ordered_json settings = nlohmann::ordered_json::parse(input);
    // The ledger books from this changed copy, so after the first hint it expects one coin less
    // than the game shows.
    for (auto& row : settings["HintPrices"])
        row["Price"] = row["Price"].get<int>() + 1;
    options.Settings = work / "GameSettings.json";
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the soak reads it.
    std::ofstream(options.Settings) << settings.dump();
    const EndToEnd::SoakReport report = EndToEnd::RunSoak(options);
    // Asserted rather than expected, because front() on an empty list would be undefined.
    ASSERT_EQ(report.Failures.size(), 1u);
    EXPECT_NE(report.Failures.front().find("(hint "), std::string::npos) << report.Failures.front();
    EXPECT_NE(report.Failures.front().find("coins, the ledger"), std::string::npos)
        << report.Failures.front();
}

TEST(Soak, ASaveThatDropsTheStatisticsFailsAtItsFirstSave)
{
    const EngineTests::TempFolder work;
    EndToEnd::SoakOptions options = Options(work, 20);
    // The hook runs between a step and its check, so the check meets a file that lacks a key the
    // game still holds.
    options.AfterEachStep = [](const std::filesystem::path& store) {
        Engine::SqlitePreferenceStore file(store.string());
        file.DeleteKey("statistics");
        file.Save();
    };
    const EndToEnd::SoakReport report = EndToEnd::RunSoak(options);
    ASSERT_EQ(report.Failures.size(), 1u);
    EXPECT_NE(report.Failures.front().find("the store file holds nothing under \"statistics\", the game \"{"),
              std::string::npos)
        << report.Failures.front();
}

} // namespace
