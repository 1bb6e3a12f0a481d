// PopupsTests.cpp
// The six popups with the real controllers and the desktop advert stand-in: the video offer and
// its message, the watch-and-collect sequence with the late "closed" report, the coin flight, the
// hints showcase in and out of the tutorial level, the message's data, the switches, the exit
// confirmation, the dimming background, and a saved frame of each.
#include "tests/game/screens/ScreensGame.h"

#include "engine/core/LogCapture.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Sprite.h"
#include "engine/platform/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "game/rules/TutorialStage.h"
#include "game/services/vantorel/AdManager.h"
#include "game/ui/UIButton.h"
#include "tests/support/SavedFrame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cctype>
#include <cmath>

namespace ScreensTest
{
namespace
{

using ::testing::ElementsAre;
using VantorelLab::Popup;
using VantorelLab::PopupData;

// Looks the path up below the popup's own transform and throws with that path when nothing is
// there, so a renamed control fails the test by name instead of through a null reference. The
// downcast is unchecked: the path must lead to a UI object that has a RectTransform.
const Engine::RectTransform& Control(const Popup& popup, std::string_view path)
{
    const Engine::Transform* found = popup.GetTransform().Find(path);
    if (!found)
        throw std::logic_error("no control " + std::string(path));
    return static_cast<const Engine::RectTransform&>(*found);
}

/** A rectangle in the corner of the display, on the dimming background and off every panel. */
const Engine::RectTransform& BackgroundCorner(TestGame& game, const Popup& popup)
{
    // Each call adds another "Corner" object beside the background. It serves only as a place to
    // tap, so a test that counts or searches a popup's children has to allow for it.
    return Engine::CreateUIObject(game.App().GetScene(), "Corner", popup.Background->GetTransform().Parent(),
                                  {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {40, 40}});
}

// Half a second lets the popup finish appearing before anything is tapped, and the sounds made so
// far are dropped. A later TakeSounds therefore lists only what the test itself caused, without
// the opening sound. Tests that care about the first frames or the opening sound call the popup
// controller directly.
void Show(TestGame& game, VantorelLab::PopupNames id, const PopupData& data = {})
{
    game.Popups->Show(id, data);
    game.Seconds(0.5);
    game.TakeSounds();
}

// The message fades through the alpha of its text colour, so this value, and not whether the
// object is active, tells how visible it is once the first tap has activated it.
float MessageAlpha(const VantorelLab::WatchAdPopup& popup)
{
    return popup.VideoNotAvailableText->GetColor().a;
}

TEST(WatchAdPopup, WithNoVideoReadyTheMessageFadesInStaysAndFadesOutAndIsNotRestartedMeanwhile)
{
    TestGame game(ScreensOptions()); // the stand-in network has not loaded a video yet
    // The whole scenario depends on the offer being refused, so the test stops here if a video is
    // already available.
    ASSERT_FALSE(VantorelManager::RewardedAvailable());
    const VantorelLab::WatchAdPopup& popup = *game.WatchAd;
    game.Popups->Show(PopupNames::WatchAd);
    game.Frame();
    EXPECT_EQ(popup.RewardAmountText->GetText(), "50");
    EXPECT_FALSE(popup.VideoNotAvailableText->GetGameObject().ActiveSelf());
    game.TakeSounds();

    game.Tap(Control(popup, "Panel/WatchButton"));
    EXPECT_TRUE(popup.VideoNotAvailableText->GetGameObject().ActiveSelf());
    // Read straight after the tap, while the fade-in has barely begun. By 0.3 s it must have
    // reached full alpha, so the two checks together bound the length of the fade.
    EXPECT_LT(MessageAlpha(popup), 0.3f);
    game.Seconds(0.3);
    EXPECT_EQ(MessageAlpha(popup), 1.0f);
    game.Seconds(1);
    EXPECT_THAT(game.TakeSounds(), ElementsAre("CommonTap"));
    // This tap comes about 1.3 s into the message. A restart would drop the alpha below 1 at once,
    // and would also leave the message fully visible at the 3.4 s check further down, where it has
    // to be fading already.
    game.Tap(Control(popup, "Panel/WatchButton")); // meanwhile: the tap sound alone
    EXPECT_THAT(game.TakeSounds(), ElementsAre("CommonTap"));
    EXPECT_EQ(MessageAlpha(popup), 1.0f);
    game.Seconds(2.0); // 3.4 s: fading out
    EXPECT_LT(MessageAlpha(popup), 1.0f);
    EXPECT_GT(MessageAlpha(popup), 0.0f);
    game.Seconds(0.3);
    EXPECT_EQ(MessageAlpha(popup), 0.0f);

    // The network has still no video to offer: a tap after the message replays it.
    Vantorel::AdManager::Instance()->rewardedLoaded = false;
    game.Tap(Control(popup, "Panel/WatchButton"));
    EXPECT_THAT(game.TakeSounds(), ElementsAre("CommonTap"));
    game.Seconds(0.15);
    // Both bounds matter: at 0.15 s the fade-in must be under way but not done, so that the close
    // below interrupts a running fade.
    EXPECT_GT(MessageAlpha(popup), 0.2f);
    EXPECT_LT(MessageAlpha(popup), 0.9f);

    // Closing finishes the message: invisible, and the next tap starts it again.
    game.Tap(Control(popup, "Panel/CloseButton"));
    // No time is run between the tap and this check, so closing has to bring the fade to its end
    // itself. The popup needs the following half second before it stops showing.
    EXPECT_EQ(MessageAlpha(popup), 0.0f);
    EXPECT_THAT(game.TakeSounds(), ElementsAre("CommonTap", "PopupClose"));
    game.Seconds(0.5);
    EXPECT_FALSE(popup.IsShowing());
}

// Follows one reward from the header of the level completed screen through the offer, the video
// and the collect popup to the coin flight. The balance is compared twice, after the video and
// after collecting, so a second payment at either step would show up as more than 50 coins.
TEST(WatchAdPopup, ACompletedVideoPaysOnceAndShowsTheCollectPopupAndCollectingFliesTheCoins)
{
    TestGame game(ScreensOptions());
    game.Complete(EightWords);
    game.Seconds(3);
    // The three seconds above give the network time to load. Without a video the tap on the offer
    // would show the message and nothing below would hold.
    ASSERT_TRUE(VantorelManager::RewardedAvailable());
    game.Tap(static_cast<const Engine::RectTransform&>(*game.Completed->HeaderCoinIcon->Parent()));
    game.Seconds(0.5);
    ASSERT_EQ(game.Popups->CurrentPopup(), game.WatchAd);
    // Taken after the level has been completed, so the difference measured later is the video's
    // reward alone and not what the level paid.
    const int32_t coins = game.Game->GameSave.Coins;

    game.Tap(Control(*game.WatchAd, "Panel/WatchButton"));
    game.TakeSounds();
    // The margin of 0.2 s beyond the video's length lets the reward and the later "closed" report
    // both arrive before the checks.
    game.Seconds(Vantorel::Settings::Get().rewardedVideoSeconds + 0.2);
    EXPECT_EQ(game.Game->GameSave.Coins, coins + 50);
    EXPECT_EQ(game.Popups->CurrentPopup(), game.Collect);
    EXPECT_FALSE(game.WatchAd->IsShowing());
    // The collect popup replaced the offer, and the late "closed" report only tapped on the hidden offer.
    EXPECT_THAT(game.TakeSounds(), ElementsAre("PopupOpen", "PopupClose", "CommonTap"));
    game.Seconds(0.5);
    EXPECT_TRUE(game.Collect->IsShowing());
    EXPECT_EQ(game.Collect->RewardAmountText->GetText(), "50");

    // Collecting: the first coin at once, then one every 0.1 s, each flying 0.5 s, no more than the pool.
    game.Tap(Control(*game.Collect, "Panel/CollectButton"));
    game.Frame(); // the flight's first step
    EXPECT_THAT(game.TakeSounds(), ElementsAre("CommonTap", "PopupClose", "CoinsObtained"));
    EXPECT_EQ(game.FlyingCoins(), 1);
    game.Seconds(0.1);
    EXPECT_EQ(game.FlyingCoins(), 2);
    game.Seconds(0.4);
    // Coins start at 0, 0.1, 0.2, 0.3, 0.4 and 0.5 s, which makes six by now. The first has flown
    // its 0.5 s and is checked at the target below, yet it is still counted: arriving does not by
    // itself take a coin out of the count.
    EXPECT_EQ(game.FlyingCoins(), 6);
    const Engine::Vector3 landed = game.UI->AnimatedCoinsPool[0]->GetTransform().Position();
    const Engine::Vector3 target = game.UI->DefaultAnimatedCoinsFinish->Position();
    EXPECT_NEAR(landed.x, target.x, 1);
    EXPECT_NEAR(landed.y, target.y, 1);
    const int pool = static_cast<int>(game.UI->AnimatedCoinsPool.size());
    // Half a second has passed, and the last coin starts at 0.1 * (pool - 1) seconds. A pool of
    // ten would need 0.9 s, so 0.1 * (10 - 6) = 0.4 s more is run. The 0.6 s after that covers the
    // last coin's flight of 0.5 s with a little to spare.
    game.Seconds(0.1 * (pool - 6));
    EXPECT_EQ(game.FlyingCoins(), pool);
    game.Seconds(0.6);
    EXPECT_EQ(game.FlyingCoins(), 0);
    // The level completed screen's header hears of the reward.
    EXPECT_EQ(game.Completed->CoinsText->GetText(), std::to_string(coins + 50));
    EXPECT_EQ(game.Game->GameSave.Coins, coins + 50);
}

// Runs the showcase once per variant, each in a fresh game. Lifting a button means making it a
// child of the popup, so the test records parents and positions beforehand and compares them while
// the popup is open and again after it has closed.
TEST(HintsShowcasePopup, LiftsTheLevelsHintButtonsAndPutsAllFourBackAdvancingTheTutorialOnce)
{
    const struct
    {
        int32_t CommonLevel;
        std::string Term;
        bool Tutorial;
    } cases[] = {{1, "tutorial/use-hints", true}, {5, "tutorial/use-advanced-hints", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Term);
        TestGame game(ScreensOptions(c.CommonLevel));
        // Only the second case starts a level by hand; the tutorial case uses the level that the
        // game's own start puts up.
        if (!c.Tutorial)
            game.Play(EightWords);
        game.Seconds(1);
        VantorelLab::HintsShowcasePopup& popup = *game.Showcase;
        Engine::Transform* const buttons[] = {popup.ShuffleTransform, popup.RevealLetterTransform,
                                              popup.RemoveLetterTransform, popup.RevealWordTransform};
        // The parents must be read before the popup is shown, because showing it is what moves the
        // buttons.
        std::vector<Engine::Transform*> parents;
        for (Engine::Transform* button : buttons)
            parents.push_back(button->Parent());
        const Engine::Vector3 shufflePlace = popup.ShuffleTransform->Position();
        const VantorelLab::TutorialStage stage = game.Tutorial->Stage;

        Show(game, PopupNames::HintsShowcase);
        EXPECT_EQ(popup.Text->Term(), c.Term);
        // The tutorial lifts the first two buttons, the advanced variant the last two. For i = 0
        // in the tutorial, (0 < 2) == true expects the popup as parent; for i = 2 outside it, (2 <
        // 2) == false expects the same, while i = 0 there gives false.
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(buttons[i]->Parent() == &popup.GetTransform(), (i < 2) == c.Tutorial) << i;
        // Changing the parent must not move the button on the screen, so its world height is
        // compared with the one taken before.
        EXPECT_EQ(popup.ShuffleTransform->Position().y, shufflePlace.y);
        // Counts direct children that carry the template's name: one pointer for each of the two
        // lifted buttons. After closing, the search for that name must find nothing, so pointers
        // do not pile up from one showing to the next.
        int pointers = 0;
        for (size_t i = 0; i < popup.GetTransform().ChildCount(); ++i)
            pointers += popup.GetTransform().GetChild(i)->GetGameObject().Name() == popup.PointerTemplate;
        EXPECT_EQ(pointers, 2);

        game.Tap(BackgroundCorner(game, popup));
        EXPECT_THAT(game.TakeSounds(), ElementsAre("CommonTap", "PopupClose"));
        game.Seconds(0.5);
        EXPECT_FALSE(popup.IsShowing());
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(buttons[i]->Parent(), parents[i]) << i;
        EXPECT_EQ(popup.ShuffleTransform->Position().y, shufflePlace.y);
        EXPECT_EQ(popup.GetTransform().Find(popup.PointerTemplate), nullptr);
        if (c.Tutorial)
        {
            // Adding 1 to the number behind the stage relies on the stages being numbered in
            // sequence. The exact comparison also catches a close that advances the tutorial
            // twice.
            EXPECT_EQ(static_cast<int>(game.Tutorial->Stage), static_cast<int>(stage) + 1);
        }
    }
}

// Here the popup is left by using a lifted hint instead of tapping the background. The purchase
// and the hiding happen on the same tap, and together they may move the tutorial on by one stage
// only.
TEST(HintsShowcasePopup, AHintBoughtFromTheShowcaseHidesItAndAdvancesTheTutorialOnce)
{
    TestGame game(ScreensOptions(1));
    game.Seconds(1);
    const VantorelLab::TutorialStage stage = game.Tutorial->Stage;
    const int32_t coins = game.Game->GameSave.Coins;
    Show(game, PopupNames::HintsShowcase);
    game.Tap(*game.GameScreen->RevealRandomLetterHintButton->RectTransform());
    game.Seconds(0.5);
    EXPECT_FALSE(game.Showcase->IsShowing());
    // Only a drop in coins is required, so the test does not depend on the hint's price.
    EXPECT_LT(game.Game->GameSave.Coins, coins);
    EXPECT_EQ(static_cast<int>(game.Tutorial->Stage), static_cast<int>(stage) + 1);
    EXPECT_EQ(game.Showcase->RevealLetterTransform->Parent(),
              game.Showcase->ShuffleTransform->Parent()); // back in the panel
}

TEST(MessagePopup, TakesItsTermsFromTheDataAndWarnsWithoutAny)
{
    // The cases cover both terms given, the message alone, no data at all, and a value of the
    // wrong type. The number 42 must be treated like missing data: a warning, and the terms shown
    // before stay in place.
    const struct
    {
        PopupData Data;
        std::string Message;
        std::string Button;
        bool Warns;
    } cases[] = {
        {{std::string("common/daily-bonus-not-available"), std::string("common/ok")},
         "common/daily-bonus-not-available",
         "common/ok",
         false},
        {{std::string("mainmenu/levels-are-coming")}, "mainmenu/levels-are-coming", "common/got-it", false},
        {{}, "common/daily-challenge", "common/got-it", true},
        {{42}, "common/daily-challenge", "common/got-it", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Message);
        TestGame game(ScreensOptions());
        // What the popup showed before.
        game.Message->MessageText->SetTerm("common/daily-challenge");
        game.Message->ButtonText->SetTerm("common/got-it");
        // Created after the game is built and just before the popup is shown, so that warnings
        // from building the game are not captured. A new capture in each round keeps the counts
        // apart.
        Engine::LogCapture log;
        Show(game, PopupNames::Message, c.Data);
        EXPECT_EQ(game.Message->MessageText->Term(), c.Message);
        EXPECT_EQ(game.Message->ButtonText->Term(), c.Button);
        EXPECT_EQ(
            log.Count(Engine::LogLevel::Warning, "Input message not was not provided for Message popup!"),
            c.Warns ? 1 : 0);
        game.Tap(Control(*game.Message, "Panel/Button"));
        EXPECT_THAT(game.TakeSounds(), ElementsAre("CommonTap", "PopupClose"));
    }
}

TEST(SettingsPopup, TheSwitchesFollowTheSoundControllerAndTheTapIsHeardOnlyWhenSoundGoesOff)
{
    TestGame game(ScreensOptions());
    VantorelLab::SettingsPopup& popup = *game.Settings;
    const VantorelLab::MediaController& media = *VantorelLab::MediaController::Instance();
    Show(game, PopupNames::Settings);
    EXPECT_EQ(popup.AppVersionText->GetText(), Engine::AppInfo::Version());
    EXPECT_EQ(popup.SoundImage->GetSprite(), popup.SoundOnSprite);
    EXPECT_EQ(popup.MusicImage->GetSprite(), popup.MusicOnSprite);
    // If both sprites were the same, the comparisons after each tap would pass whatever the switch
    // drew.
    ASSERT_NE(popup.SoundOnSprite, popup.SoundOffSprite);

    // The tap is heard because sound is still on when the button plays it; the switch changes
    // afterwards. The second tap is silent for the same reason: sound is still off at that moment,
    // although it ends up on.
    game.Tap(Control(popup, "Panel/SoundRow/SoundToggle"));
    EXPECT_THAT(game.TakeSounds(), ElementsAre("CommonTap"));
    EXPECT_FALSE(media.IsSoundOn());
    EXPECT_EQ(popup.SoundImage->GetSprite(), popup.SoundOffSprite);
    game.Tap(Control(popup, "Panel/SoundRow/SoundToggle"));
    EXPECT_THAT(game.TakeSounds(), ElementsAre());
    EXPECT_TRUE(media.IsSoundOn());
    EXPECT_EQ(popup.SoundImage->GetSprite(), popup.SoundOnSprite);

    game.Tap(Control(popup, "Panel/MusicRow/MusicToggle"));
    EXPECT_FALSE(media.IsMusicOn());
    EXPECT_EQ(popup.MusicImage->GetSprite(), popup.MusicOffSprite);
    EXPECT_TRUE(media.IsSoundOn());
    EXPECT_EQ(popup.SoundImage->GetSprite(), popup.SoundOnSprite);
    // Shown again, the popup draws what the sound controller holds.
    popup.MusicImage->SetSprite(nullptr);
    // The music picture was emptied by hand just above, so the "off" sprite can come back only if
    // showing the popup draws the switches again.
    game.Tap(Control(popup, "Panel/CloseButton"));
    game.Seconds(0.5);
    Show(game, PopupNames::Settings);
    EXPECT_EQ(popup.MusicImage->GetSprite(), popup.MusicOffSprite);

    game.Tap(Control(popup, "Panel/PrivacyPolicyButton"));
    EXPECT_THAT(game.OpenedUrls, ElementsAre("https://example.com/wordframe/privacy-test"));
    EXPECT_TRUE(popup.IsShowing());
}

TEST(SettingsPopup, ItsPicturesAreDecodedWhenItFirstShowsAndDrawnWholeInThatFrame)
{
    TestGame game(ScreensOptions());
    game.Seconds(1);
    const VantorelLab::SettingsPopup& popup = *game.Settings;
    const auto decoded = [](const std::shared_ptr<const Engine::Sprite>& sprite) {
        return sprite->GetTexture()->IsLoaded();
    };
    // Built, started and hidden with the scene, the popup has decoded none of its switches.
    for (const auto* sprite :
         {&popup.SoundOnSprite, &popup.SoundOffSprite, &popup.MusicOnSprite, &popup.MusicOffSprite})
        EXPECT_FALSE(decoded(*sprite));

    // Called directly because the helper would run half a second of frames, and this test needs
    // the very first one.
    game.Popups->Show(PopupNames::Settings, false);
    game.Frame();
    // The picture has to be taken before the next Frame call, since it stands for what the player
    // sees first. The texture checks after it likewise describe the state after a single frame.
    const auto first =
        EngineTests::SaveAndDecode(game.Shell(), TestGame::FramePath("settings-first-frame.png"));
    EXPECT_TRUE(decoded(popup.SoundOnSprite));
    EXPECT_TRUE(decoded(popup.MusicOnSprite));
    EXPECT_FALSE(decoded(popup.SoundOffSprite)); // not drawn yet
    game.Frame();
    const auto second =
        EngineTests::SaveAndDecode(game.Shell(), TestGame::FramePath("settings-second-frame.png"));

    // The first frame drew the panel whole: every picture and text where the next frame has it.
    const Engine::Rect panel = static_cast<const Engine::RectTransform*>(popup.UIContainer)->WorldRect();
    // Trims 40 pixels from each side, hence 80 from the width and height, so that only the panel's
    // interior is compared and not its edges.
    const Engine::Rect inside{panel.x + 40, panel.y + 40, panel.width - 80, panel.height - 80};
    int differing = 0;
    for (int y = static_cast<int>(inside.y); y < static_cast<int>(inside.yMax()); ++y)
        for (int x = static_cast<int>(inside.x); x < static_cast<int>(inside.xMax()); ++x)
            differing += first.At(x, y) != second.At(x, y) ? 1 : 0;
    // Not one pixel may differ: a picture or text that arrived a frame late would show up here.
    EXPECT_EQ(differing, 0);
    // And the switch is there: its rectangle is not all one colour of the row behind it.
    const Engine::Rect sound = popup.SoundImage->DrawRect();
    const EngineTests::Rgba corner = first.At(static_cast<int>(sound.x), static_cast<int>(sound.y));
    // The corner pixel stands for the row behind the switch. More than a quarter of the rectangle
    // must differ from it; for a switch of 100 x 40 pixels that is more than 1000 of 4000.
    EXPECT_GT(first.Count(sound, [&](EngineTests::Rgba pixel) { return pixel != corner; }),
              static_cast<int>(sound.width * sound.height / 4));
}

// The confirmed exit has a game and a scope of its own, so its quit request cannot reach the two
// closing cases, which check that none was made.
TEST(ExitGamePopup, ConfirmQuitsAtOnceSilentlyWhileCancelAndTheBackgroundClose)
{
    {
        TestGame game(ScreensOptions());
        Show(game, PopupNames::ExitGame);
        game.Tap(Control(*game.ExitGame, "Panel/ExitButton"));
        // Checked right after the tap with no time run in between: the request must not wait for a
        // closing animation, and the popup is in fact still showing.
        EXPECT_TRUE(game.App().QuitRequested());
        EXPECT_THAT(game.TakeSounds(), ElementsAre());
        EXPECT_TRUE(game.ExitGame->IsShowing());
    }
    for (const bool background : {false, true})
    {
        TestGame game(ScreensOptions());
        Show(game, PopupNames::ExitGame);
        // The corner object is created only when the background is the case being tested, because
        // the conditional evaluates just one of its branches.
        game.Tap(background ? BackgroundCorner(game, *game.ExitGame)
                            : Control(*game.ExitGame, "Panel/CancelButton"));
        EXPECT_THAT(game.TakeSounds(), ElementsAre("CommonTap", "PopupClose")) << background;
        EXPECT_FALSE(game.App().QuitRequested());
        game.Seconds(0.5);
        EXPECT_FALSE(game.ExitGame->IsShowing());
    }
}

// One game serves all six popups in turn, so each has to be fully closed before the next is shown.
// The saved files are also left for looking at by eye.
TEST(Popups, EveryPopupAnswersItsBackgroundAndDrawsItsPanelInASavedFrame)
{
    TestGame game(ScreensOptions());
    game.Play(EightWords);
    game.Seconds(1);
    const struct
    {
        PopupNames Id;
        Popup* Shown;
        const char* File;
    } cases[] = {
        {PopupNames::Settings, game.Settings, "popup-settings.png"},
        {PopupNames::WatchAd, game.WatchAd, "popup-watch-ad.png"},
        {PopupNames::CollectVideoReward, game.Collect, "popup-collect-video-reward.png"},
        {PopupNames::Message, game.Message, "popup-message.png"},
        {PopupNames::HintsShowcase, game.Showcase, "popup-hints-showcase.png"},
        {PopupNames::ExitGame, game.ExitGame, "popup-exit-game.png"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.File);
        // The message popup is the one that needs data here; shown without any it would log a
        // warning and keep its earlier terms.
        Show(game, c.Id,
             c.Id == PopupNames::Message
                 ? PopupData{std::string("common/daily-bonus-not-available"), std::string("common/ok")}
                 : PopupData{});
        if (c.Id == PopupNames::WatchAd)
        {
            Vantorel::AdManager::Instance()->rewardedLoaded = false; // no video ready
            game.Tap(Control(*c.Shown, "Panel/WatchButton"));        // with the message of no video ready
            game.Seconds(0.5);
        }
        const auto frame = EngineTests::SaveAndDecode(game.Shell(), TestGame::FramePath(c.File));
        // The rectangles below are used directly as pixel coordinates of the picture, so its width
        // is confirmed first.
        ASSERT_EQ(frame.Width, 540);
        // The light panel in the middle, over the dimmed screen.
        const Engine::Rect panel =
            static_cast<const Engine::RectTransform*>(c.Shown->UIContainer)->WorldRect();
        // Samples a strip of 100 x 10 pixels around the panel's centre. More than 100 of its 1000
        // pixels must be light, a low bar that leaves room for text or a picture lying across the
        // middle.
        const int light =
            frame.Count({panel.x + panel.width / 2 - 50, panel.y + panel.height / 2 - 5, 100, 10},
                        [](EngineTests::Rgba p) { return p[0] > 200 && p[1] > 200 && p[2] > 190; });
        EXPECT_GT(light, 100);
        game.Tap(BackgroundCorner(game, *c.Shown));
        game.Seconds(2.5); // past the coins that collecting flies
        EXPECT_FALSE(c.Shown->IsShowing());
    }
}

TEST(Popups, EveryWordOnThemIsATermTranslatedInEachLanguage)
{
    TestGame game(ScreensOptions());
    game.Play(EightWords);
    game.Seconds(1);
    Engine::Localization& localization = *Engine::Localization::Current();
    const Popup* popups[] = {game.Settings, game.WatchAd,  game.Collect,
                             game.Message,  game.Showcase, game.ExitGame};
    // Goes through every language the game offers and reads the popups' texts without showing any
    // popup. A word must come from a term, since a text without one would stay the same after the
    // language changes.
    for (const std::string& code : localization.LanguageCodes())
    {
        SCOPED_TRACE(code);
        ASSERT_TRUE(localization.SetCurrentLanguage(code));
        for (const Popup* popup : popups)
            for (const Engine::Text* text :
                 popup->UIContainer->GetGameObject().GetComponentsInChildren<Engine::Text>(true))
            {
                const std::string& shown = text->GetText();
                // Skips texts without a letter, such as "50" or an empty string, for which none_of
                // is true as well. The cast is needed because isalpha is undefined for negative
                // char values, which bytes of non-ASCII text can be.
                if (std::none_of(shown.begin(), shown.end(),
                                 [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
                    continue; // numbers, icons and texts that a popup fills in later
                const auto* localize = text->GetGameObject().GetComponent<Engine::Localize>();
                ASSERT_NE(localize, nullptr)
                    << text->GetGameObject().Name() << " shows \"" << shown << "\" in every language";
                // A lookup that gives back the term itself counts as a missing translation.
                EXPECT_NE(localization.GetTranslation(localize->Term()), localize->Term())
                    << localize->Term();
            }
    }
}

} // namespace
} // namespace ScreensTest
