// KillTests.cpp
// The real executable killed during its saves, and the fixed letters of the dump that the kill test
// compares: what a save keeps of a word, apart from the letters typed since.
#include "tests/e2e/KillTester.h"

#include "engine/platform/Culture.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "game/level/Level.h"
#include "game/level/Word.h"
#include "game/rules/GameController.h"
#include "game/scene/GameScript.h"
#include "game/services/vantorel/GDPRManager.h"
#include "game/storage/GameRepository.h"
#include "tests/game/support/TestGame.h"
#include "tests/support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace EndToEnd
{
namespace
{

using VantorelLab::GameController;

KillTestOptions Options(const EngineTests::TempFolder& work, int32_t kills, uint64_t seed)
{
    KillTestOptions options;
    options.Game = WORDFRAME_EXECUTABLE;
    options.Work = work.Path();
    options.Kills = kills;
    options.Seed = seed;
    return options;
}

TEST(KillTest, ThirtyKillsMostlyInsideSavesLeaveNoMixedOlderOrUnreadableState)
{
    EngineTests::TempFolder work;
    KillTestOptions options = Options(work, 30, 31);
    std::string reports;
    options.Report = [&](const std::string& line) { reports += line + "\n"; };
    const KillTestFigures figures = RunKillTest(options);
    EXPECT_EQ(figures.Failures, 0) << reports;
    EXPECT_EQ(figures.Kills, 30);
    // Every kill's state is checked: by the next start, or by the one after when the kill fell before
    // the next start had read it back.
    EXPECT_EQ(figures.StatesChecked + figures.KillsBeforeReadBack, figures.Kills) << Summary(figures);
    EXPECT_GE(figures.InsideSaves, 10) << Summary(figures);
}

TEST(KillTest, ASaveThatDropsTheStatisticsFails)
{
    EngineTests::TempFolder work;
    KillTestOptions options = Options(work, 6, 7);
    options.AfterEachRun = [](const std::filesystem::path& store) {
        Engine::SqlitePreferenceStore file(store.string());
        file.DeleteKey(VantorelLab::GameRepository::StatisticsKey);
        file.Save();
    };
    const KillTestFigures figures = RunKillTest(options);
    ASSERT_GT(figures.Failures, 0) << Summary(figures);
    for (const std::string& line : figures.FailureLines)
        EXPECT_NE(line.find("\n  statistics: saved \""), std::string::npos) << line;
}

/** The dump of the selected word. */
nlohmann::ordered_json SelectedWordDump()
{
    const nlohmann::ordered_json dump = VantorelLab::DumpGameState();
    for (const auto& word : dump["level"]["words"])
        if (word["selected"] == true)
            return word;
    return nullptr;
}

TEST(KillTest, TheDumpFixesRevealedAndSolvedLettersButNotTypedOnes)
{
    // A returning player on level 3, past the tutorial and the hints showcase.
    GameTests::TestGame game({.Consented = true, .Prepare = [](Engine::IPreferenceStore& store) {
                                  store.SetInt(VantorelLab::GameRepository::CurrentLevelNumberKey, 3);
                              }});
    GameController::Instance()->PlayCurrentCommonLevel();
    game.Seconds(5);
    const VantorelLab::Word* word = GameController::Instance()->CurrentLevel->GetSelectedWord();
    ASSERT_NE(word, nullptr);
    const std::string value = Engine::Culture::ToUtf8(word->Value);
    const auto position = static_cast<size_t>(word->GetCurrentLetterIndex());
    const std::string revealed = SelectedWordDump()["fixed"];
    ASSERT_EQ(revealed[position], '_') << revealed;

    game.Input().FeedText(value.substr(position, 1));
    game.Frame();
    std::string typed = revealed;
    typed[position] = value[position];
    EXPECT_EQ(SelectedWordDump()["shown"], typed);
    EXPECT_EQ(SelectedWordDump()["fixed"], revealed);

    // Solving fixes every letter of the word, the typed one too.
    std::string rest;
    for (size_t box = 0; box < typed.size(); ++box)
        if (typed[box] == '_')
            rest += value[box];
    game.Input().FeedText(rest);
    game.Seconds(1);
    const nlohmann::ordered_json dump = VantorelLab::DumpGameState();
    const auto& words = dump["level"]["words"];
    const auto solved =
        std::find_if(words.begin(), words.end(), [&](const auto& dumped) { return dumped["word"] == value; });
    ASSERT_NE(solved, words.end());
    EXPECT_EQ((*solved)["solved"], true);
    EXPECT_EQ((*solved)["fixed"], value);
}

} // namespace
} // namespace EndToEnd
