// LevelCompletedScreenTests.cpp
// The level completed screen played through the game controller: the amounts and when the header
// takes the reward, the coin flight, skipping by a tap, the next button and its target, the photo
// let go, the back key, and a saved frame.
#include "tests/game/screens/ScreensGame.h"

#include "engine/core/Clock.h"
#include "engine/platform/Culture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/LocalizeParameters.h"
#include "engine/ui/Text.h"
#include "game/ui/UIButton.h"
#include "tests/support/SavedFrame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace ScreensTest
{
namespace
{

using ::testing::Contains;
using ::testing::Not;

bool Active(const Engine::GameObject& object)
{
    return object.ActiveSelf();
}

const Engine::RectTransform& NextButton(const VantorelLab::LevelCompletedScreen& screen)
{
    return static_cast<const Engine::RectTransform&>(screen.NextButtonCanvasGroup->GetTransform());
}

const Engine::RectTransform& SkipArea(const VantorelLab::LevelCompletedScreen& screen)
{
    return static_cast<const Engine::RectTransform&>(*screen.GetTransform().Find("SkipAnimations"));
}

TEST(LevelCompletedScreen, ShowsTheRewardAndTheOldBalanceUntilTheCoinsArrive)
{
    TestGame game(ScreensOptions());
    const VantorelLab::LevelCompletedScreen& screen = *game.Completed;
    const Level& level = game.Complete(EightWords); // eight words at five coins: +40
    EXPECT_EQ(game.Game->GameSave.Coins, 140);
    EXPECT_EQ(screen.EarnedCoinsText->GetText(), "+40");
    EXPECT_EQ(screen.CoinsText->GetText(), "100");
    EXPECT_EQ(screen.TitleTextLocalize->Term(), "common/level-format");
    EXPECT_EQ(screen.TitleText->GetText(), "Level 4");
    EXPECT_EQ(screen.NextButtonLocalize->Term(), "levelcompleted/next");
    EXPECT_NE(screen.CompletedLevelPhoto->GetSprite(), nullptr);
    // The game screen's board, drawn behind everything else here.
    EXPECT_EQ(screen.WordBoardContainer->Parent(), &screen.GetTransform());
    EXPECT_EQ(screen.GetTransform().GetChild(0), screen.WordBoardContainer);
    EXPECT_FALSE(Active(screen.EarnedCoinsPanel->GetGameObject()));
    EXPECT_FALSE(Active(screen.NextButtonCanvasGroup->GetGameObject()));

    game.Seconds(0.2);
    EXPECT_FALSE(Active(*game.UI->LevelCompletedVfx));
    // The effect's pictures are decoded when it first shows, not with the scene.
    const auto picture = [&game](std::string_view name) {
        return game.UI->LevelCompletedVfx->GetTransform()
            .Find(name)
            ->GetGameObject()
            .GetComponent<Engine::Image>();
    };
    EXPECT_EQ(picture("Rays")->GetSprite(), nullptr);
    game.Seconds(0.2); // 0.4 s
    EXPECT_TRUE(Active(*game.UI->LevelCompletedVfx));
    for (const std::string_view name : {"Rays", "Confetti"})
        EXPECT_NE(picture(name)->GetSprite(), nullptr) << name;
    game.Seconds(0.7); // 1.1 s: the panel hops up
    EXPECT_TRUE(Active(screen.EarnedCoinsPanel->GetGameObject()));
    EXPECT_GT(screen.EarnedCoinsPanel->AnchoredPosition().y, 10);
    EXPECT_FALSE(Active(screen.NextButtonCanvasGroup->GetGameObject()));
    game.Seconds(1.0); // 2.1 s
    EXPECT_TRUE(Active(screen.NextButtonCanvasGroup->GetGameObject()));
    EXPECT_LT(screen.NextButtonCanvasGroup->Alpha(), 0.5f);
    game.Seconds(0.3); // 2.4 s
    EXPECT_EQ(screen.CoinsText->GetText(), "100");
    game.Seconds(0.2); // 2.6 s
    EXPECT_EQ(screen.CoinsText->GetText(), "140");

    // Forty coins earned, but no more fly than the pool holds; all are put away at the end.
    const int pool = static_cast<int>(game.UI->AnimatedCoinsPool.size());
    ASSERT_LT(pool, 40);
    game.Seconds(2.1 + (pool - 1) * 0.1 - 2.6 + 0.05);
    EXPECT_EQ(game.FlyingCoins(), pool);
    EXPECT_EQ(screen.NextButtonCanvasGroup->Alpha(), 1.0f);
    game.Seconds(0.5);
    EXPECT_EQ(game.FlyingCoins(), 0);

    // The back key does nothing here.
    game.App().GetService<Engine::Input>().FeedBackKey();
    game.Frame();
    EXPECT_EQ(game.Screens->CurrentScreenId(), ScreenNames::LevelCompleted);
    EXPECT_EQ(&level, game.Game->CompletedLevelInfo.CompletedLevel);
}

TEST(LevelCompletedScreen, ATapSkipsTheCelebrationOnlyPastTheThresholdAndOnlyOnce)
{
    TestGame game(ScreensOptions());
    const VantorelLab::LevelCompletedScreen& screen = *game.Completed;
    game.Complete(EightWords);
    game.Seconds(0.25);
    game.TakeSounds();
    game.Tap(SkipArea(screen)); // 0.3 s
    EXPECT_THAT(game.TakeSounds(), Not(Contains("CommonTap")));
    EXPECT_FALSE(Active(screen.EarnedCoinsPanel->GetGameObject()));

    game.Seconds(0.27);
    game.Tap(SkipArea(screen)); // 0.6 s
    EXPECT_THAT(game.TakeSounds(), Contains("CommonTap"));
    EXPECT_TRUE(Active(screen.EarnedCoinsPanel->GetGameObject()));
    EXPECT_EQ(screen.EarnedCoinsPanel->AnchoredPosition().y, 0);
    EXPECT_TRUE(Active(screen.NextButtonCanvasGroup->GetGameObject()));
    EXPECT_EQ(screen.NextButtonCanvasGroup->Alpha(), 1.0f);
    EXPECT_EQ(screen.CoinsText->GetText(), "140");
    EXPECT_EQ(game.FlyingCoins(), 0);
    EXPECT_TRUE(Active(*game.UI->LevelCompletedVfx));

    game.Tap(SkipArea(screen));
    EXPECT_THAT(game.TakeSounds(), Not(Contains("CommonTap")));
}

TEST(LevelCompletedScreen, NextLetsThePhotoGoAndLeadsToTheCommonLevelOrTheMainMenu)
{
    const struct
    {
        bool Daily;
        int32_t CommonLevel;
        std::string NextTerm;
        std::string NextValue;
        ScreenNames Then;
    } cases[] = {
        {false, 5, "levelcompleted/next", "", ScreenNames::Game},     // the next level, 6
        {true, 12, "common/level-format", "12", ScreenNames::Game},   // back to level 12
        {true, 41, "levelcompleted/next", "", ScreenNames::MainMenu}, // every level played
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.CommonLevel);
        TestGame game(ScreensOptions(c.CommonLevel));
        VantorelLab::LevelCompletedScreen& screen = *game.Completed;
        game.Complete(EightWords, c.Daily);
        if (c.Daily)
        {
            EXPECT_EQ(screen.TitleTextLocalize->Term(), "");
            EXPECT_EQ(screen.TitleText->GetText(), Engine::Culture::MonthDay(Engine::Clock::Today()));
        }
        EXPECT_EQ(screen.NextButtonLocalize->Term(), c.NextTerm);
        EXPECT_EQ(screen.NextButtonParamsManager->GetParameterValue("value"), c.NextValue);
        const std::weak_ptr<const Engine::Sprite> photo = screen.CompletedLevelPhoto->GetSprite();
        ASSERT_FALSE(photo.expired());

        game.Seconds(2.8);
        game.TakeSounds();
        game.Tap(NextButton(screen));
        EXPECT_THAT(game.TakeSounds(), Contains("CommonTap"));
        EXPECT_FALSE(Active(*game.UI->LevelCompletedVfx));
        game.Seconds(1);
        EXPECT_EQ(game.Screens->CurrentScreenId(), c.Then);
        if (c.Then == ScreenNames::Game)
        {
            EXPECT_EQ(game.Game->CurrentLevel->Number(), c.Daily ? c.CommonLevel : 6);
            // The game screen shows the next photo, so nothing holds the completed one any more.
            EXPECT_TRUE(photo.expired());
        }
    }
}

TEST(LevelCompletedScreen, ASavedFrameShowsTheBoardThePhotoTheRewardAndTheNextButton)
{
    TestGame game(ScreensOptions());
    game.Complete(EightWords);
    game.Seconds(2.4); // the coins in flight, the next button fading in
    const auto frame = EngineTests::SaveAndDecode(game.Shell(), TestGame::FramePath("level-completed.png"));
    ASSERT_EQ(frame.Width, 540);
    game.Seconds(2.5);
    const auto settled =
        EngineTests::SaveAndDecode(game.Shell(), TestGame::FramePath("level-completed-settled.png"));
    // The next button's green across the lower part of the screen, and the gold of the reward.
    const int green = settled.Count(
        {120, 45, 300, 85}, [](EngineTests::Rgba p) { return p[1] > 100 && p[0] < 80 && p[2] < 110; });
    EXPECT_GT(green, 300 * 85 / 2);
    // The borrowed board's solved boxes between the photo and the congratulations, nothing drawn over them.
    const int board = settled.Count(
        {0, 292, 540, 280}, [](EngineTests::Rgba p) { return p[1] > 160 && p[0] < 150 && p[2] < 150; });
    EXPECT_GT(board, 31 * 20 * 20);
    const int gold = settled.Count({0, 150, 540, 140},
                                   [](EngineTests::Rgba p) { return p[0] > 200 && p[1] > 150 && p[2] < 90; });
    EXPECT_GT(gold, 1000);
}

} // namespace
} // namespace ScreensTest
