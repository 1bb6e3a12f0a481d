// InputTests.cpp
// SDL's key, mouse and finger events pushed onto its queue reach components in the next frame.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessShell.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{

using Engine::Input;
using Engine::Vector2;

/** Counts the frames in which the back key went down, as the screens do. */
class BackKeyWatcher final : public Engine::Component
{
public:
    int Presses = 0;

protected:
    // Asked once in each frame, so a flag that stayed set for a second frame would count twice.
    void Update() override { Presses += Input::Current().GetBackKeyDown() ? 1 : 0; }
};

class ClickCounter final : public Engine::Component, public Engine::IPointerClickHandler
{
public:
    int Clicks = 0;
    void OnPointerClick(Engine::PointerEventData&) override { ++Clicks; }
};

// The helpers put a zeroed event with a few fields filled in on SDL's queue; nothing reaches the
// engine until the next RunFrames. Events pushed between two calls therefore belong to the same
// frame.
class InputTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Window size in pixels; the expected touch positions and click targets below are worked
        // out from 200 × 400.
        shell = EngineTests::HeadlessShell(folder.Path(), 200, 400);
        // A fatal failure in SetUp keeps the test body from running, so app() is not reached with
        // a null shell.
        ASSERT_NE(shell, nullptr);
    }

    Engine::Application& app() { return shell->GetApplication(); }

    // The keycode is what the keyboard layout makes of the key, the scancode its physical place;
    // they are set apart so that a test can let them disagree.
    static void PushKey(SDL_Keycode key, uint8_t repeat = 0, uint16_t mod = KMOD_NONE,
                        SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        event.key.keysym.scancode = scancode;
        event.key.repeat = repeat;
        // SDL copies the event onto its queue, so the local one may go out of scope.
        SDL_PushEvent(&event);
    }

    // x and y are window pixels counted from the top, as SDL reports them.
    static void PushMouseButton(uint32_t type, int x, int y, uint32_t which = 0)
    {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.which = which;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }

    static void PushWheel(float y, uint32_t direction = SDL_MOUSEWHEEL_NORMAL, uint32_t which = 0)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.which = which;
        event.wheel.direction = direction;
        // The fraction survives only here: the whole-number field below truncates 0.5 to 0.
        event.wheel.preciseY = y;
        event.wheel.y = static_cast<int32_t>(y);
        SDL_PushEvent(&event);
    }

    // SDL gives finger positions as fractions of the window, 0 to 1, with y counted from the top.
    static void PushFinger(uint32_t type, SDL_FingerID finger, float x, float y)
    {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        SDL_PushEvent(&event);
    }

    // Declared before the shell, so it is destroyed after it and the folder outlasts the
    // application that uses it.
    EngineTests::TempFolder folder;
    std::unique_ptr<Engine::SdlShell> shell;
};

TEST_F(InputTest, EscapeAndAndroidsBackKeyReachComponentsOnceEach)
{
    auto& watcher = app().GetScene().CreateObject("Screen").AddComponent<BackKeyWatcher>();
    app().RunFrames(1);
    PushKey(SDLK_ESCAPE);
    // The second frame would raise the count again if the press were still reported there.
    app().RunFrames(2);
    EXPECT_EQ(watcher.Presses, 1);
    PushKey(SDLK_AC_BACK);
    PushKey(SDLK_AC_BACK, 1); // held down: the key repeats, but it went down once
    PushKey(SDLK_a);
    app().RunFrames(2);
    EXPECT_EQ(watcher.Presses, 2);
}

TEST_F(InputTest, PlayKeysArriveInOrderForOneFrameAndTheDigitsByTheirPlace)
{
    using Engine::KeyCode;
    app().RunFrames(1);
    PushKey(SDLK_TAB);
    PushKey(SDLK_TAB, 0, KMOD_LSHIFT);
    PushKey(SDLK_TAB, 1); // held down: once
    PushKey(SDLK_UP);
    PushKey(SDLK_KP_ENTER);
    PushKey(SDLK_AMPERSAND, 0, KMOD_NONE, SDL_SCANCODE_1); // the 1 key of a French keyboard
    PushKey(SDLK_4, 0, KMOD_NONE, SDL_SCANCODE_4);
    PushKey(SDLK_SPACE, 0, KMOD_NONE, SDL_SCANCODE_SPACE);
    PushKey(SDLK_a, 0, KMOD_NONE, SDL_SCANCODE_A);
    app().RunFrames(1);
    // Nine presses leave six keys: the repeat, the space and the letter are left out. Shift turns
    // Tab into BackTab, and the keypad's Enter arrives as Return.
    EXPECT_EQ(Engine::Input::Current().KeysDown(),
              (std::vector<KeyCode>{KeyCode::Tab, KeyCode::BackTab, KeyCode::Up, KeyCode::Return,
                                    KeyCode::Digit1, KeyCode::Digit4}));
    app().RunFrames(1);
    EXPECT_TRUE(Engine::Input::Current().KeysDown().empty());
}

TEST_F(InputTest, FingersBecomeTouchesWithSmallIdsAndPositionsFromTheBottom)
{
    PushFinger(SDL_FINGERDOWN, 7001, 0.25f, 0.75f);
    PushFinger(SDL_FINGERDOWN, 7002, 0.5f, 0.25f);
    app().RunFrames(1);
    Input& input = Input::Current();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).FingerId, 0);
    // 0.25 × 200 = 50 across; 0.75 × 400 = 300 from the top is 100 from the bottom. Likewise the
    // second finger's 0.25 down becomes 300.
    EXPECT_EQ(input.GetTouch(0).Position, (Vector2{50, 100}));
    EXPECT_EQ(input.GetTouch(1).FingerId, 1);
    EXPECT_EQ(input.GetTouch(1).Position, (Vector2{100, 300}));

    // The first finger lifts; a new one takes the freed id while the second still holds its own.
    PushFinger(SDL_FINGERUP, 7001, 0.25f, 0.75f);
    // Two frames, so that the lifted touch has left the list before the new finger arrives.
    app().RunFrames(2);
    PushFinger(SDL_FINGERDOWN, 7003, 0.1f, 0.1f);
    PushFinger(SDL_FINGERMOTION, 7002, 0.5f, 0.5f);
    app().RunFrames(1);
    ASSERT_EQ(input.TouchCount(), 2);
    // The list is ordered by age and not by id: the finger still held moves up to index 0 with its
    // id 1, and the newcomer follows with the freed id 0.
    EXPECT_EQ(input.GetTouch(0).FingerId, 1);
    EXPECT_EQ(input.GetTouch(0).Position, (Vector2{100, 200}));
    EXPECT_EQ(input.GetTouch(1).FingerId, 0);
}

TEST_F(InputTest, AMouseClickHitsTheImageUnderItAndTouchMadeMouseEventsAreDropped)
{
    auto& canvas =
        app().GetScene().CreateObject("Canvas", std::make_unique<Engine::RectTransform>(), nullptr);
    canvas.AddComponent<Engine::Canvas>();
    auto& button = app().GetScene().CreateObject("Button", std::make_unique<Engine::RectTransform>(),
                                                 &canvas.GetTransform());
    auto& rect = static_cast<Engine::RectTransform&>(button.GetTransform());
    rect.SetSizeDelta({100, 100}); // centred: x 50..150, y 150..250 from the bottom
    button.AddComponent<Engine::Image>();
    auto& counter = button.AddComponent<ClickCounter>();
    app().RunFrames(1);

    // 180 from the top is 220 from the bottom, inside the image's 150..250. Press and release in
    // one frame still make a click.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 180);
    PushMouseButton(SDL_MOUSEBUTTONUP, 100, 180);
    app().RunFrames(1);
    EXPECT_EQ(counter.Clicks, 1);

    PushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 180, SDL_TOUCH_MOUSEID);
    PushMouseButton(SDL_MOUSEBUTTONUP, 100, 180, SDL_TOUCH_MOUSEID);
    // 20 from the top is 380 from the bottom, above the image.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 20); // outside the image
    PushMouseButton(SDL_MOUSEBUTTONUP, 100, 20);
    app().RunFrames(1);
    EXPECT_EQ(counter.Clicks, 1);
}

TEST_F(InputTest, WheelTurnsOfAFrameAddUpInTheirOwnDirectionAndLastOneFrame)
{
    PushWheel(1);
    PushWheel(0.5f);
    PushWheel(1, SDL_MOUSEWHEEL_FLIPPED);                   // natural scrolling reports the turn reversed
    PushWheel(3, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID); // made up from a touch
    app().RunFrames(1);
    Input& input = Input::Current();
    // 1 + 0.5 - 1 = 0.5; the 3 made up from a touch is not added.
    EXPECT_EQ(input.MouseScrollDelta(), (Vector2{0, 0.5f}));
    app().RunFrames(1);
    EXPECT_EQ(input.MouseScrollDelta(), (Vector2{0, 0}));
}

// Builds its own shell instead of using the fixture, because the safe area must be in the settings
// before the shell is created.
TEST(ScreenTest, TheScreenAndItsSafeAreaFollowTheWindow)
{
    EngineTests::TempFolder folder;
    Engine::EngineSettings settings = EngineTests::HeadlessSettings(folder.Path(), 90, 160);
    // The second inset is taken off the top and the last off the bottom: 160 - 12 - 8 = 140 high,
    // starting at y 8.
    settings.SafeArea = Engine::SafeAreaInsets{0, 12, 0, 8};
    auto shell = Engine::SdlShell::Create(settings);
    ASSERT_NE(shell, nullptr);
    Input& input = Input::Current();
    EXPECT_EQ(input.ScreenSize(), (Vector2{90, 160}));
    EXPECT_EQ(input.SafeArea(), (Engine::Rect{0, 8, 90, 140}));

    SDL_SetWindowSize(shell->Window(), 180, 320);
    shell->GetApplication().RunFrames(1);
    EXPECT_EQ(input.ScreenSize(), (Vector2{180, 320}));
    // The insets stay 12 and 8 pixels however large the window is: 320 - 20 = 300.
    EXPECT_EQ(input.SafeArea(), (Engine::Rect{0, 8, 180, 300}));
    EXPECT_EQ(shell->Renderer().OutputSize(), (Engine::Vector2Int{180, 320}));
}

} // namespace
