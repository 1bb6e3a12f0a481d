// NavigationScene.h
// A headless scene with small test screens and popups under the screen and popup controllers, beside
// the game's controllers as the scene builder makes them.
#pragma once

#include "engine/platform/Audio.h"
#include "engine/platform/NullAudioPlayer.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/CanvasGroup.h"
#include "game/media/MediaController.h"
#include "game/rules/GameController.h"
#include "game/rules/GameSettings.h"
#include "game/rules/TutorialController.h"
#include "game/scene/GameScene.h"
#include "game/storage/GameRepository.h"
#include "game/ui/PopupController.h"
#include "game/ui/ScreenController.h"
#include "tests/game/support/HeadlessEnvironment.h"
#include "tests/game/support/PlayedSounds.h"
#include "tests/game/ui/StandInViews.h"
#include "tests/support/UITestScene.h"

#include <string>
#include <vector>

namespace NavigationTest
{

using VantorelLab::PopupNames;
using VantorelLab::ScreenNames;
using VantorelLab::ScreenTransitionAnimationType;
using VantorelLab::ScreenTransitionInfo;

// Assembles the scene that navigation tests drive. A test adds its screens and popups first and
// then calls Build, which creates the media, game and tutorial controllers, followed by the two
// navigation controllers with copies of the collected lists. After that, the test moves time on by
// frames or seconds, presses the back key, and reads the sounds, the alpha and the input state.
// Animated supplies transitions with a straight-line curve, so progress follows time: halfway
// through the duration the curve gives 0.5.
inline ScreenTransitionInfo Animated(ScreenTransitionAnimationType type, float duration)
{
    ScreenTransitionInfo info;
    info.Animate = true;
    info.AnimationType = type;
    info.AnimationDuration = duration;
    info.AnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    return info;
}

using GameTests::HeadlessEnvironment;
using GameTests::TestPopup;
using GameTests::TestScreen;

/**
 * Add screens and popups, then `Build` the controllers; the first frame runs the screen
 * controller's start-up. The screens and popups are the test's own, and so is the order of their
 * two controllers, which the game's scene never changes: the subject here is the navigation itself.
 */
struct NavigationScene : HeadlessEnvironment, UITest::Scene
{
    // Call this before Build, because a screen added later does not reach the controller's copy of
    // the list. The scene's object owns the screen; the returned reference and the stored pointer
    // only refer to it.
    TestScreen& AddScreen(ScreenNames id, ScreenTransitionInfo show = {}, ScreenTransitionInfo hide = {})
    {
        auto& rect = Rect(VantorelLab::ToString(id), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto& screen = rect.GetGameObject().AddComponent<TestScreen>(id);
        screen.ShowTransition = show;
        screen.HideTransition = hide;
        screen.SetReferences(nullptr, &rect, canvas);
        screens.push_back(&screen);
        return screen;
    }

    // Pass a background to let several popups share one image; with null, the popup gets its own,
    // named after its id. As with screens, popups must be added before Build.
    TestPopup& AddPopup(PopupNames id, Engine::Image* background = nullptr)
    {
        auto& popupRect = Rect(VantorelLab::ToString(id), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto& popup = popupRect.GetGameObject().AddComponent<TestPopup>(id);
        popup.Background = background ? background : &AddBackground(VantorelLab::ToString(id) + "Background");
        // The panel is a child of the popup's rectangle, so it can be scaled without scaling the
        // popup's root object.
        popup.UIContainer =
            &Rect("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600}, &popupRect);
        popups.push_back(&popup);
        return popup;
    }

    Engine::Image& AddBackground(const std::string& name)
    {
        auto& image = Rect(name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                          .GetGameObject()
                          .AddComponent<Engine::Image>();
        // Starts fully transparent, so a fade-in begins from a known alpha of 0.
        image.SetColor({0, 0, 0, 0});
        return image;
    }

    /** The controllers; `screensFirst` decides whose per-frame back-key check runs first. */
    void Build(ScreenNames home = ScreenNames::MainMenu, bool screensFirst = true)
    {
        Engine::Preferences::Current().SetInt(VantorelLab::GameRepository::CurrentLevelNumberKey,
                                              savedLevelNumber);
        media = VantorelLab::BuildGameScene(app.GetScene(),
                                            {.Game = VantorelLab::GameSettings{}, .Interface = false})
                    .Media;
        app.GetScene().CreateObject("Tutorial").AddComponent<VantorelLab::TutorialController>();
        const auto addScreens = [&] {
            screenController =
                &app.GetScene().CreateObject("Screens").AddComponent<VantorelLab::ScreenController>();
            screenController->HomeScreenId = home;
            screenController->Screens.assign(screens.begin(), screens.end());
        };
        const auto addPopups = [&] {
            popupController =
                &app.GetScene().CreateObject("Popups").AddComponent<VantorelLab::PopupController>(
                    std::vector<VantorelLab::Popup*>(popups.begin(), popups.end()));
        };
        if (screensFirst)
        {
            addScreens();
            addPopups();
        }
        else
        {
            addPopups();
            addScreens();
        }
    }

    void Frame(int count = 1) { app.RunFrames(count); }
    void Seconds(double seconds) { app.AdvanceSeconds(seconds); }
    void PressBack()
    {
        // The controllers look for the key once per frame, so the press shows no result until the
        // frame that follows.
        input.FeedBackKey();
        Frame();
    }

    Engine::NullAudioPlayer& Audio()
    {
        // A cast to a reference throws when the player has another type, so a wrong setup fails
        // here instead of giving a null pointer.
        return dynamic_cast<Engine::NullAudioPlayer&>(app.GetService<Engine::Audio>().Player());
    }
    /** The sounds played since the last call. */
    std::vector<std::string> TakeSounds() { return GameTests::TakeSounds(app); }

    static float Alpha(const VantorelLab::Screen& screen) { return screen.CanvasGroup()->Alpha(); }
    static bool TakesInput(const VantorelLab::Screen& screen)
    {
        // Both flags must be set: a group that is interactable but lets raycasts through does not
        // count as taking input.
        return screen.CanvasGroup()->Interactable() && screen.CanvasGroup()->BlocksRaycasts();
    }

    /** The saved level number the start-up sees: above 1 the tutorial level is passed. */
    int32_t savedLevelNumber = 5;
    std::vector<TestScreen*> screens;
    std::vector<TestPopup*> popups;
    VantorelLab::MediaController* media = nullptr;
    // Null until Build has run, like the other two controller pointers.
    VantorelLab::ScreenController* screenController = nullptr;
    VantorelLab::PopupController* popupController = nullptr;
};

} // namespace NavigationTest
