// TutorialControllerTests.cpp
// The tutorial of level 1 through its stages, its highlighted keys and its timeout, and the
// hints showcase that opens once per run, seen through the popups, the level and the events sent.
#include "game/rules/TutorialController.h"

#include "engine/core/Application.h"
#include "engine/platform/DesktopSdks.h"
#include "engine/platform/Files.h"
#include "game/level/Level.h"
#include "game/media/LocalizationController.h"
#include "game/rules/GameController.h"
#include "game/services/vantorel/VantorelManager.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupController.h"
#include "tests/engine/ui/UITestScene.h"
#include "tests/game/level/LevelTestContents.h"
#include "tests/game/support/HeadlessEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using VantorelLab::KeyboardLetter;
using VantorelLab::Level;
using VantorelLab::LevelData;
using VantorelLab::PopupNames;
using VantorelLab::TutorialStage;
using VantorelLab::Word;

class ShowcasePopup final : public VantorelLab::Popup
{
public:
    PopupNames Id() const override { return PopupNames::HintsShowcase; }
    void OnShowing(const VantorelLab::PopupData& /*inData*/) override { ++Showings; }
    void OnBackgroundClicked() override {}

    int Showings = 0;
};

// One run of the game: the controllers the tutorial talks to, and a showcase popup to open.
class TutorialRun : public GameTests::HeadlessEnvironment, public UITest::Scene
{
public:
    explicit TutorialRun(bool tutorialEnabled = true)
    {
        Engine::Scene& scene = app.GetScene();
        scene.CreateObject("Localization").AddComponent<VantorelLab::LocalizationController>("en");
        Game = &scene.CreateObject("Game").AddComponent<VantorelLab::GameController>();
        Game->GameSettings.IsTutorialEnabled = tutorialEnabled;
        // No letters revealed in advance, so that every key starts free.
        Game->GameSettings.OnboardingRevealedLettersPerWordMin = 0;
        Game->GameSettings.OnboardingRevealedLettersPerWordMax = 0;
        VantorelManager::Initialize();
        auto& popupRect = Rect("HintsShowcase", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        Showcase = &popupRect.GetGameObject().AddComponent<ShowcasePopup>();
        Showcase->Background = &Image("Background", {0, 0}, {1080, 1920}, &popupRect);
        Showcase->UIContainer =
            &Rect("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600}, &popupRect);
        Popups = &scene.CreateObject("Popups").AddComponent<VantorelLab::PopupController>(
            std::vector<VantorelLab::Popup*>{Showcase});
        Tutorial = &scene.CreateObject("Tutorial").AddComponent<VantorelLab::TutorialController>();
        app.RunFrames(1);
    }
    ~TutorialRun()
    {
        VantorelManager::Shutdown();
        app.RunFrames(1);
    }

    /** Plays `level` as the game controller does: initialised, then handed to the tutorial. */
    void Play(Level& level)
    {
        Game->CurrentLevel = &level;
        level.InitializeLevel(Game->GameSave);
        Tutorial->OnPlayLevel(level);
    }

    /** Hides the showcase as its close button does, which moves the tutorial on. */
    void CloseShowcase()
    {
        Popups->HideCurrentPopup(false);
        Tutorial->AdvanceStage();
    }

    /** The tutorial events received so far. */
    std::vector<std::string> TutorialEvents() const
    {
        std::vector<std::string> received;
        std::istringstream lines(
            Engine::Files::ReadAllText(data / Engine::DesktopSdks::EventFileName).value_or(""));
        for (std::string line; std::getline(lines, line);)
        {
            const std::string name = nlohmann::json::parse(line).value("name", "");
            if (name.rfind("tutorial:", 0) == 0)
                received.push_back(name);
        }
        return received;
    }

    bool ShowcaseOpen() const { return Popups->IsShowingPopups() && Popups->CurrentPopup() == Showcase; }

    VantorelLab::GameController* Game = nullptr;
    VantorelLab::PopupController* Popups = nullptr;
    VantorelLab::TutorialController* Tutorial = nullptr;
    ShowcasePopup* Showcase = nullptr;
};

std::unique_ptr<Level> CommonLevel(int32_t number, const std::vector<std::string>& words = {"SUN", "TREE"})
{
    return std::make_unique<Level>(LevelData::FromResources(GameTests::EnglishLevel(number, words)));
}

Word& FirstWord(const Level& level)
{
    return level.CurrentProgress()->Words.front();
}

std::vector<bool> Highlights(const Word& word)
{
    std::vector<bool> highlights;
    for (const KeyboardLetter& key : word.KeyboardLetters)
        highlights.push_back(key.HighlightedByTutorial);
    return highlights;
}

TEST(Tutorial, LevelOneRunsThroughEveryStageAndCompletesFourSecondsAfterTheFinalTip)
{
    TutorialRun run;
    const auto level = CommonLevel(1);
    run.Play(*level);
    EXPECT_EQ(run.Tutorial->Stage, TutorialStage::TapOnKeyboard);
    // The keyboards hold each word's letters in order and then the decoys X and Q.
    EXPECT_EQ(Highlights(FirstWord(*level)), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(Highlights(level->CurrentProgress()->Words[1]),
              (std::vector<bool>{true, true, true, true, false, false}));

    KeyboardLetter& s = FirstWord(*level).KeyboardLetters[0];
    s.PutIndex = 0;
    run.Tutorial->OnLetterPlaced();
    EXPECT_EQ(run.Tutorial->Stage, TutorialStage::TapToRemove);
    EXPECT_FALSE(run.ShowcaseOpen());

    s.PutIndex = -1;
    run.Tutorial->OnBoardLetterClicked();
    EXPECT_EQ(run.Tutorial->Stage, TutorialStage::HintShowcase);
    EXPECT_TRUE(run.ShowcaseOpen());

    run.CloseShowcase();
    EXPECT_EQ(run.Tutorial->Stage, TutorialStage::FinalTip);
    run.app.AdvanceSeconds(3.9);
    EXPECT_EQ(run.Tutorial->Stage, TutorialStage::FinalTip);
    run.app.AdvanceSeconds(0.2);
    EXPECT_EQ(run.Tutorial->Stage, TutorialStage::Completed);

    // Nothing goes backwards or further once completed.
    run.Tutorial->OnLetterPlaced();
    run.Tutorial->OnPlayLevel(*level);
    EXPECT_EQ(run.Tutorial->Stage, TutorialStage::Completed);
    EXPECT_EQ(run.Showcase->Showings, 1);
    EXPECT_EQ(run.TutorialEvents(),
              (std::vector<std::string>{"tutorial:01_enterletter", "tutorial:02_removeletter",
                                        "tutorial:03_hintpopup", "tutorial:04_endtuto"}));
}

TEST(Tutorial, ABackgroundTapCompletesTheFinalTipAtOnceAndIsIgnoredInTheOtherStages)
{
    TutorialRun run;
    const auto level = CommonLevel(1);
    run.Play(*level);
    run.Tutorial->OnBackgroundClicked();
    EXPECT_EQ(run.Tutorial->Stage, TutorialStage::TapOnKeyboard);
    run.Tutorial->OnLetterPlaced();
    run.Tutorial->OnBoardLetterClicked();
    run.CloseShowcase();
    ASSERT_EQ(run.Tutorial->Stage, TutorialStage::FinalTip);
    run.Tutorial->OnBackgroundClicked();
    EXPECT_EQ(run.Tutorial->Stage, TutorialStage::Completed);
    run.app.AdvanceSeconds(5);
    EXPECT_EQ(run.Tutorial->Stage, TutorialStage::Completed);
}

TEST(Tutorial, StaysAtNoneWhenDisabledWhenTheFirstWordWasBegunOrLacksItsFirstLetter)
{
    {
        TutorialRun run(false);
        const auto level = CommonLevel(1);
        run.Play(*level);
        run.Tutorial->OnLetterPlaced();
        EXPECT_EQ(run.Tutorial->Stage, TutorialStage::None);
        EXPECT_EQ(Highlights(FirstWord(*level)), std::vector<bool>(5, false));
    }
    {
        // After a restart in which the first word already holds a key: no tutorial.
        TutorialRun run;
        const auto level = CommonLevel(1);
        run.Game->CurrentLevel = level.get();
        level->InitializeLevel(run.Game->GameSave);
        FirstWord(*level).RevealLetter(0, 0);
        run.Tutorial->OnPlayLevel(*level);
        EXPECT_EQ(run.Tutorial->Stage, TutorialStage::None);
        EXPECT_EQ(Highlights(FirstWord(*level)), std::vector<bool>(5, false));
    }
    {
        // The keys of the first word are highlighted, but there is no key to point at.
        TutorialRun run;
        const auto level = std::make_unique<Level>(LevelData::FromResources(
            GameTests::LevelContents(1, {{"en", {{"SUN", "QUNX"}, {"TREE", "TREEAB"}}}})));
        run.Play(*level);
        EXPECT_EQ(run.Tutorial->Stage, TutorialStage::None);
        EXPECT_EQ(Highlights(FirstWord(*level)), (std::vector<bool>{true, true, true, false}));
        EXPECT_TRUE(run.TutorialEvents().empty());
    }
}

TEST(Tutorial, OtherLevelsAndDailyChallengesNeverMoveTheTutorial)
{
    TutorialRun run;
    const auto three = CommonLevel(3);
    run.Play(*three);
    run.Tutorial->OnLetterPlaced();
    EXPECT_EQ(run.Tutorial->Stage, TutorialStage::None);

    // Numbered 1 and 2, the daily challenges start neither the tutorial nor the showcase.
    for (const int32_t number : {1, 2})
    {
        const std::string path = run.data / ("challenge-" + std::to_string(number) + ".json");
        std::ofstream(path) << GameTests::EnglishLevel(number, {"SUN", "TREE"});
        Level daily(LevelData::FromDownloads(path, run.data / "challenge.jpg", true));
        run.Play(daily);
        run.Tutorial->OnLetterPlaced();
        EXPECT_EQ(run.Tutorial->Stage, TutorialStage::None);
        EXPECT_FALSE(run.ShowcaseOpen());
    }
}

TEST(Tutorial, TheShowcaseOfItsLevelOpensOncePerRunEvenWithTheTutorialOff)
{
    for (const bool tutorialEnabled : {true, false})
    {
        SCOPED_TRACE(tutorialEnabled);
        const auto two = CommonLevel(2);
        {
            TutorialRun run(tutorialEnabled);
            run.Play(*two);
            EXPECT_TRUE(run.ShowcaseOpen());
            run.Popups->HideCurrentPopup(false);
            run.Play(*two);
            EXPECT_FALSE(run.ShowcaseOpen());
            EXPECT_EQ(run.Showcase->Showings, 1);
        }
        // Not remembered across runs: the next run opens it again.
        TutorialRun run(tutorialEnabled);
        run.Play(*two);
        EXPECT_TRUE(run.ShowcaseOpen());
    }
}

} // namespace
