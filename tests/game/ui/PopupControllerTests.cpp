// PopupControllerTests.cpp
// One popup at a time: replacing, the grow-and-dim animation and its reverse, lookups, the back key.
#include "engine/core/LogCapture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/ui/NavigationScene.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace
{

using Engine::LogLevel;
using NavigationTest::NavigationScene;
using NavigationTest::TestPopup;
using VantorelLab::PopupData;
using VantorelLab::PopupNames;
using VantorelLab::ScreenNames;

using Sounds = std::vector<std::string>;

// Drives the popup controller through shows, hides, replacements and back keys, and reads the
// outcome from active flags, panel scale, background alpha and played sounds. PopupScene registers
// three popups over one screen, runs the first frame and discards the start-up sounds, so a test
// begins with nothing on display. Advancing a full second brings an animation to its end, while a
// few frames stop in the middle of it. Taking the sounds also empties the record, so tests do that
// just before the step whose sounds they check.
float BackgroundAlpha(const TestPopup& popup)
{
    return popup.Background->GetColor().a;
}

float PanelScale(const TestPopup& popup)
{
    return popup.UIContainer->LocalScale().x;
}

bool Active(const TestPopup& popup)
{
    return popup.GetGameObject().ActiveSelf();
}

bool BackgroundActive(const TestPopup& popup)
{
    return popup.Background->GetGameObject().ActiveSelf();
}

// Three popups over one screen; every popup starts hidden.
struct PopupScene : NavigationScene
{
    // The base class is built first, so AddPopup can already be used in the initialiser list. The
    // members are declared in the order settings, watchAd, message, and that is also the order in
    // which the popups are registered.
    PopupScene()
        : settings(AddPopup(PopupNames::Settings)), watchAd(AddPopup(PopupNames::WatchAd)),
          message(AddPopup(PopupNames::Message))
    {
        AddScreen(ScreenNames::MainMenu);
        // Comes after all popups and the screen have been added, since the controllers get their
        // lists here.
        Build();
        Frame();
        TakeSounds();
    }

    VantorelLab::PopupController& Popups() { return *popupController; }

    TestPopup& settings;
    TestPopup& watchAd;
    TestPopup& message;
};

TEST(PopupController, PopupsStartHiddenAndGrowInOverTheDimmingBackground)
{
    PopupScene scene;
    for (const TestPopup* popup : {&scene.settings, &scene.watchAd, &scene.message})
    {
        EXPECT_FALSE(Active(*popup));
        EXPECT_FALSE(BackgroundActive(*popup));
    }
    const PopupData data{std::string("hello"), 3};
    scene.Popups().Show(PopupNames::Message, data);
    EXPECT_EQ(scene.TakeSounds(), Sounds{"PopupOpen"});
    EXPECT_TRUE(Active(scene.message));
    EXPECT_TRUE(BackgroundActive(scene.message));
    // No frame has run since Show, so these are the animation's starting values, set by Show
    // itself.
    EXPECT_EQ(BackgroundAlpha(scene.message), 0.0f);
    EXPECT_EQ(PanelScale(scene.message), 0.0f);
    ASSERT_EQ(scene.message.ShownWith.size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(scene.message.ShownWith[0]), "hello");
    scene.Seconds(0.175);
    EXPECT_NEAR(PanelScale(scene.message), 0.75f, 0.05f); // the default ease starts fast
    // 0.175 + 0.2 = 0.375 seconds is past the end of the animation, so the final values can be
    // checked.
    scene.Seconds(0.2);
    EXPECT_FLOAT_EQ(BackgroundAlpha(scene.message), 0.35f);
    EXPECT_FLOAT_EQ(PanelScale(scene.message), 1.0f);
    // PanelScale reads only x, so y is checked separately.
    EXPECT_FLOAT_EQ(scene.message.UIContainer->LocalScale().y, 1.0f);
}

TEST(PopupController, ShowingAnotherPopupReplacesTheOneOnDisplayAtOnce)
{
    PopupScene scene;
    scene.Popups().Show(PopupNames::Settings);
    scene.Seconds(1);
    scene.TakeSounds();
    scene.Popups().Show(PopupNames::WatchAd);
    // The sound of the new popup comes before that of the one it replaces, and the comparison
    // depends on this order.
    EXPECT_EQ(scene.TakeSounds(), (Sounds{"PopupOpen", "PopupClose"}));
    // No time has passed, so the old popup was closed without its shrinking animation.
    EXPECT_FALSE(Active(scene.settings));
    EXPECT_FALSE(scene.settings.IsShowing());
    EXPECT_EQ(scene.Popups().CurrentPopup(), &scene.watchAd);
    EXPECT_EQ(PanelScale(scene.watchAd), 0.0f);
    scene.Seconds(1);
    EXPECT_FLOAT_EQ(PanelScale(scene.watchAd), 1.0f);
}

TEST(PopupController, APopupThatIsShowingOrHidingIsNotShownAgain)
{
    PopupScene scene;
    scene.Popups().Show(PopupNames::WatchAd);
    scene.Seconds(1);
    scene.TakeSounds();
    scene.Popups().Show(PopupNames::WatchAd);
    EXPECT_TRUE(scene.TakeSounds().empty());
    // A second Show that restarted the animation would have put the scale back to 0.
    EXPECT_FLOAT_EQ(PanelScale(scene.watchAd), 1.0f);

    scene.Popups().HideCurrentPopup();
    scene.TakeSounds();
    // Three frames are too few for the hide to finish, so the popup is still shrinking when it is
    // asked for again.
    scene.Frame(3);
    scene.Popups().Show(PopupNames::WatchAd);
    EXPECT_TRUE(scene.TakeSounds().empty());
    EXPECT_FALSE(scene.Popups().IsShowingPopups());
    // Once the hide has ended the popup stays closed, which shows that the refused request was
    // dropped and not kept for later.
    scene.Seconds(1);
    EXPECT_FALSE(Active(scene.watchAd));
}

TEST(PopupController, DuringAnAnimatedHideTheControllerAlreadyReportsNoPopup)
{
    PopupScene scene;
    std::vector<std::pair<bool, PopupData>> closed;
    scene.Popups().Show(PopupNames::WatchAd, PopupData{}, [&](bool cancelled, const PopupData& outData) {
        closed.emplace_back(cancelled, outData);
    });
    scene.Seconds(1);
    scene.TakeSounds();
    scene.Popups().Hide(PopupNames::WatchAd, true, true, PopupData{42});
    EXPECT_EQ(scene.TakeSounds(), Sounds{"PopupClose"});
    EXPECT_FALSE(scene.Popups().IsShowingPopups());
    EXPECT_EQ(scene.Popups().CurrentPopup(), nullptr);
    // The two states part during the animation: the controller lets go of the popup at once, but
    // the popup itself counts as showing until it has shrunk away.
    EXPECT_TRUE(scene.watchAd.IsShowing());
    EXPECT_TRUE(Active(scene.watchAd));
    scene.Seconds(0.2);
    EXPECT_TRUE(Active(scene.watchAd));
    // The callback waits for the end of the animation: nothing after 0.2 seconds, exactly one call
    // after 0.4.
    EXPECT_TRUE(closed.empty());
    scene.Seconds(0.2);
    EXPECT_FALSE(scene.watchAd.IsShowing());
    EXPECT_FALSE(Active(scene.watchAd));
    EXPECT_FALSE(BackgroundActive(scene.watchAd));
    EXPECT_EQ(BackgroundAlpha(scene.watchAd), 0.0f);
    ASSERT_EQ(closed.size(), 1u);
    // The callback reports false here although both flags passed to Hide were true.
    EXPECT_FALSE(closed[0].first);
    ASSERT_EQ(closed[0].second.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(closed[0].second[0]), 42);
}

TEST(PopupController, ShowingDuringAHideAnimationFinishesItFirst)
{
    NavigationScene scene;
    // The two popups share one dimming background, which must end up active.
    auto& background = scene.AddBackground("SharedBackground");
    auto& watchAd = scene.AddPopup(PopupNames::WatchAd, &background);
    auto& message = scene.AddPopup(PopupNames::Message, &background);
    scene.AddScreen(ScreenNames::MainMenu);
    scene.Build();
    scene.Frame();
    scene.popupController->Show(PopupNames::WatchAd);
    scene.Seconds(1);
    scene.popupController->HideCurrentPopup();
    scene.Frame(3);
    scene.TakeSounds();
    // Show has to bring the running hide to its end before it opens the new popup. If the hide
    // ended later, it would switch off the background that the new popup is using.
    scene.popupController->Show(PopupNames::Message);
    // The closing sound was played when the hide began and has already been taken, so only the
    // opening one is left.
    EXPECT_EQ(scene.TakeSounds(), Sounds{"PopupOpen"});
    EXPECT_FALSE(Active(watchAd));
    EXPECT_FALSE(watchAd.IsShowing());
    EXPECT_TRUE(Active(message));
    EXPECT_TRUE(background.GetGameObject().ActiveSelf());
    EXPECT_EQ(scene.popupController->CurrentPopup(), &message);
    scene.Seconds(1);
    // Checked again after a second, to catch a late end of the first popup's hide.
    EXPECT_TRUE(background.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(background.GetColor().a, 0.35f);
}

TEST(PopupController, AShowWithoutAnimationKeepsTheBackgroundAlphaTheLastAnimationLeft)
{
    // The animated show leaves the alpha at 0.35. A hide without animation does not touch it, an
    // animated one fades it to 0, and the final show without animation keeps whichever value it
    // finds.
    const struct
    {
        bool animatedHide;
        float alpha;
    } cases[] = {{false, 0.35f}, {true, 0.0f}};
    for (const auto& c : cases)
    {
        PopupScene scene;
        scene.Popups().Show(PopupNames::Settings);
        scene.Seconds(1);
        scene.Popups().HideCurrentPopup(c.animatedHide);
        scene.Seconds(1);
        scene.Popups().Show(PopupNames::Settings, false);
        EXPECT_FLOAT_EQ(BackgroundAlpha(scene.settings), c.alpha) << c.animatedHide;
        // The panel, unlike the background, is at full scale after either kind of hide.
        EXPECT_FLOAT_EQ(PanelScale(scene.settings), 1.0f) << c.animatedHide;
        EXPECT_TRUE(scene.Popups().IsShowingPopups());
    }
}

TEST(PopupController, UnknownIdsWarnOnShowAndAreIgnoredSilentlyOnHide)
{
    PopupScene scene;
    Engine::LogCapture log;
    scene.Popups().Show(PopupNames::ExitGame);
    // A value outside the named ids is printed as its number, whereas the id above, which is named
    // but not registered, is printed by name.
    scene.Popups().Show(static_cast<PopupNames>(9), true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Popup with id ExitGame is not defined!"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Popup with id 9 is not defined!"));
    EXPECT_TRUE(scene.TakeSounds().empty());
    EXPECT_FALSE(scene.Popups().IsShowingPopups());

    scene.Popups().Show(PopupNames::Message);
    scene.TakeSounds();
    // Removes the two warnings from above, so the empty log below speaks for the hides alone.
    log.Clear();
    scene.Popups().Hide(PopupNames::ExitGame);
    scene.Popups().Hide(PopupNames::Settings); // registered but not showing
    // A null popup is ignored in the same way as an unknown id.
    scene.Popups().Hide(nullptr, true, true, {});
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(scene.TakeSounds().empty());
    EXPECT_EQ(scene.Popups().CurrentPopup(), &scene.message);
}

TEST(PopupController, LookupsTakeTheFirstRegisteredPopupOfTheIdOrType)
{
    PopupScene scene;
    EXPECT_EQ(scene.Popups().GetPopupById(PopupNames::WatchAd), &scene.watchAd);
    EXPECT_EQ(scene.Popups().GetPopupById(PopupNames::HintsShowcase), nullptr);
    // All three popups have this type, so the answer is the one registered first.
    EXPECT_EQ(scene.Popups().GetPopup<TestPopup>(), &scene.settings);
}

TEST(PopupController, BackgroundClicksGoToTheCurrentPopup)
{
    PopupScene scene;
    // Does nothing without a current popup: the counts below show only the click made after Show.
    scene.Popups().OnBackgroundClicked(); // none on display
    scene.Popups().Show(PopupNames::Settings);
    scene.Popups().OnBackgroundClicked();
    EXPECT_EQ(scene.settings.BackgroundClicks, 1);
    EXPECT_EQ(scene.watchAd.BackgroundClicks + scene.message.BackgroundClicks, 0);
}

TEST(PopupController, TheBackKeyClosesOnlyPopupsThatAllowIt)
{
    PopupScene scene;
    scene.message.CanBeHiddenByBackButton = true;
    scene.Popups().Show(PopupNames::Settings);
    scene.PressBack();
    EXPECT_EQ(scene.Popups().CurrentPopup(), &scene.settings);
    // A popup that refuses the back key still keeps it from the screen underneath.
    EXPECT_EQ(scene.screens[0]->BackPresses, 0);
    scene.Popups().Show(PopupNames::Message);
    scene.PressBack();
    EXPECT_FALSE(scene.Popups().IsShowingPopups());
    EXPECT_TRUE(scene.message.IsShowing()); // shrinking away
    scene.Seconds(1);
    EXPECT_FALSE(Active(scene.message));
    // The press that closed the popup must not count for the screen as well, even though the
    // controller reported no popup straight afterwards.
    EXPECT_EQ(scene.screens[0]->BackPresses, 0);
}

TEST(PopupController, PopupAnimationsAndTheKeyFadesFinishEachOther)
{
    PopupScene scene;
    float keyAlpha = 1;
    // This tween would take 5 seconds and shares its id with the popup animations, so completing
    // that id finishes either kind.
    Engine::Tweens::To<float>(
        *scene.screens[0], [&] { return keyAlpha; }, [&](float value) { keyAlpha = value; }, 0, 5)
        .SetId(101);
    scene.Frame();
    scene.Popups().Show(PopupNames::Settings);
    // Only one frame of the 5 seconds has passed, so the value can be 0 only because Show
    // completed the tween.
    EXPECT_EQ(keyAlpha, 0.0f);
    Engine::Tweens::Complete(101); // a key render finishes the popup's animation
    EXPECT_FLOAT_EQ(PanelScale(scene.settings), 1.0f);
}

} // namespace
