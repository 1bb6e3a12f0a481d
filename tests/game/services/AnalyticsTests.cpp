// AnalyticsTests.cpp
// The game's analytics events as the SDKs receive them through the maker services bridge.
#include "game/services/Analytics.h"

#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/DesktopSdks.h"
#include "engine/platform/Files.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Resources.h"
#include "game/level/Level.h"
#include "game/level/LevelData.h"
#include "game/media/LocalizationController.h"
#include "game/services/vantorel/VantorelManager.h"
#include "tests/game/support/HeadlessEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using Engine::LogLevel;
using VantorelLab::Analytics;
using VantorelLab::HintType;
using VantorelLab::Level;
using VantorelLab::LevelData;
using VantorelLab::TutorialStage;

// Drives the analytics reporter in a headless application and checks what comes out at the far
// end, in the event file the desktop SDKs write to a temporary folder. Set-up creates a
// localization controller in English and starts the services bridge; each test then reports
// levels, hints or tutorial stages and compares the whole file, in order, with an exact list. The
// file is read afresh from its start on each request, so a list covers the test so far. Failures
// are checked through the captured log instead, together with a file that yields no events.
class GameAnalytics : public testing::Test
{
protected:
    void SetUp() override
    {
        application = std::make_unique<Engine::Application>();
        // The "en" given here becomes the language part of the event names, as in
        // "puzzle_start:en:quest:level12".
        application->GetScene()
            .CreateObject("Localization")
            .AddComponent<VantorelLab::LocalizationController>("en");
        VantorelManager::Initialize();
        application->RunFrames(1);
    }
    void TearDown() override
    {
        // The bridge shuts down while the application still exists, because one more frame has to
        // run after it; resetting first would leave RunFrames a null pointer.
        VantorelManager::Shutdown();
        application->RunFrames(1);
        application.reset();
    }

    // `number` must name a packed level, since the loaded text is dereferenced unchecked.
    static std::unique_ptr<Level> CommonLevel(int number)
    {
        return std::make_unique<Level>(
            LevelData::FromResources(*Engine::Resources::LoadText("Levels/" + std::to_string(number))));
    }
    std::unique_ptr<Level> DailyLevel(const std::optional<std::string>& key)
    {
        auto levelData = LevelData::FromDownloads(data / "challenge.json", data / "challenge.jpg", true);
        // The key has to be set before the data is moved into the level. With std::nullopt the
        // result is a daily level without a day, which the failure test relies on.
        levelData->DailyChallengeKey = key;
        return std::make_unique<Level>(std::move(levelData));
    }

    /** The design events and screen views received so far, as "design name" and "screen title". */
    std::vector<std::string> Received() const
    {
        std::vector<std::string> received;
        // A file that cannot be read counts as empty text, so the result is an empty list and not
        // an error.
        std::istringstream lines(
            Engine::Files::ReadAllText(data / Engine::DesktopSdks::EventFileName).value_or(""));
        for (std::string line; std::getline(lines, line);)
        {
            const auto event = nlohmann::json::parse(line);
            // A design event whose value is not 1 is left out, so a wrong value shows up as a
            // missing entry in the comparison. "value" is looked up on design lines only.
            if (event["kind"] == "design" && event["value"] == 1.0)
                received.push_back("design " + event["name"].get<std::string>());
            else if (event["kind"] == "screenView")
                received.push_back("screen " + event["name"].get<std::string>());
        }
        return received;
    }

    // Declaration order matters: the engine takes its path from `data`, and members are destroyed
    // in reverse, so the folder outlasts the engine.
    EngineTests::TempFolder data;
    GameTests::HeadlessEngine engine{data.Path(), WORDFRAME_GAME_ASSETS};
    std::unique_ptr<Engine::Application> application;
};

TEST_F(GameAnalytics, LevelEventsNameTheLanguageOfTheMomentTheModeAndTheLevel)
{
    const auto twelve = CommonLevel(12);
    const auto three = CommonLevel(3);
    const auto daily = DailyLevel("0307");
    Analytics::OnLevelStarted(*twelve);
    Analytics::OnLevelStarted(*twelve); // the reporter keeps no state: each call is sent
    Analytics::OnHintUsed(*three, HintType::RevealWord);
    Analytics::OnLevelStarted(*daily);
    // Switched between the start and the end of the same daily level: its start carries "en" and
    // its end "es", so the language is read at each call and not stored with the level.
    ASSERT_TRUE(Engine::Localization::Current()->SetCurrentLanguage("es"));
    Analytics::OnLevelCompleted(*daily);
    Analytics::OnHintUsed(*daily, HintType::RemoveLetter);
    Analytics::OnHintUsed(*three, HintType::RevealRandomLetter);
    // A hint value without a name of its own is still sent, with nothing after the last colon.
    Analytics::OnHintUsed(*three, static_cast<HintType>(7));
    // Eight calls give eleven entries: each of the three starts sends a design event and a screen
    // view, the other five calls a design event alone.
    EXPECT_EQ(Received(), (std::vector<std::string>{
                              "design puzzle_start:en:quest:level12",
                              "screen Level12",
                              "design puzzle_start:en:quest:level12",
                              "screen Level12",
                              "design bonus_usage:en:quest:level3:word",
                              "design puzzle_start:en:daily:level0307",
                              "screen Level0307",
                              "design puzzle_end:es:daily:level0307",
                              "design bonus_usage:es:daily:level0307:remove",
                              "design bonus_usage:es:quest:level3:letter",
                              "design bonus_usage:es:quest:level3:",
                          }));
}

TEST_F(GameAnalytics, TutorialStagesHaveFixedNamesAndTheFirstAndLastSendNothing)
{
    for (const TutorialStage stage :
         {TutorialStage::None, TutorialStage::TapOnKeyboard, TutorialStage::TapToRemove,
          TutorialStage::HintShowcase, TutorialStage::FinalTip, TutorialStage::Completed})
        Analytics::OnTutorialStageStarted(stage);
    // Six stages go in and four events come out; comparing the full list also proves that None and
    // Completed stay silent.
    EXPECT_EQ(Received(),
              (std::vector<std::string>{"design tutorial:01_enterletter", "design tutorial:02_removeletter",
                                        "design tutorial:03_hintpopup", "design tutorial:04_endtuto"}));
}

TEST_F(GameAnalytics, AFailureIsLoggedAtInformationLevelAndSkipsThePageView)
{
    Engine::LogCapture log;
    const auto daily = DailyLevel(std::nullopt);
    Analytics::OnLevelStarted(*daily);
    Analytics::OnLevelCompleted(*daily);
    EXPECT_TRUE(log.Contains(
        LogLevel::Info,
        "Could not track analytics OnLevelStarted event: The daily challenge level has no day."));
    EXPECT_TRUE(log.Contains(
        LogLevel::Info,
        "Could not track analytics OnLevelCompleted event: The daily challenge level has no day."));

    // A common level needs no day, so with the controller gone its absence is the only reason left
    // for the hint to fail.
    application->GetScene().Destroy(*application->GetScene().Find("Localization"));
    application->RunFrames(1);
    Analytics::OnHintUsed(*CommonLevel(3), HintType::RevealWord);
    EXPECT_TRUE(log.Contains(
        LogLevel::Info, "Could not track analytics OnHintUsed event: There is no LocalizationController."));
    // Covers all three failed calls and both kinds of event: the failed start sent neither its
    // design event nor its screen view.
    EXPECT_TRUE(Received().empty());
}

} // namespace
