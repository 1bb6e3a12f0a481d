// ZoomablePhotoTests.cpp
// The zoomable photo fed real touches, drags and wheel turns: zoom in and out, pinch, the closing drag, the
// icon.
#include "game/views/ZoomablePhoto.h"

#include "engine/core/GameObject.h"
#include "engine/platform/EngineSettings.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/EngineStartup.h"
#include "game/views/PinchableScrollRect.h"
#include "game/views/ZoomIcon.h"
#include "tests/game/views/PhotoCanvas.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/HeadlessShell.h"
#include "tests/support/SavedFrame.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UITestScene.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

using Engine::TouchPhase;
using Engine::Vector2;
using Engine::Vector3;
using VantorelLab::PinchableScrollRect;
using VantorelLab::ZoomablePhoto;

constexpr Vector2 ScreenCentre{540, 960};

/**
 * The photo built by the game's builder on a 1080 × 1920 canvas that matches the height: a
 * 1000 × 750 frame at the top of the screen, the overlay over the whole canvas, and both
 * buttons toggling the zoom as the game screen's handler does.
 */
struct PhotoScene : UITest::Scene
{
    PhotoScene()
        : Scene({1080, 1920}, {1080, 1920}, 1),
          objects(GameTests::BuildPhotoOn(app.GetScene(), *canvasObject)), photo(objects.Photo),
          view(*canvasObject->GetTransform()
                    .Find("ZoomOverlay/PhotoScrollRect")
                    ->GetGameObject()
                    .GetComponent<PinchableScrollRect>())
    {
        ui.SetDefaultFont(&font); // the bundled fonts need a renderer
        objects.ZoomButton.OnClick().Subscribe([this] { photo.ToggleZoom(); });
        objects.CloseButton.OnClick().Subscribe([this] { photo.ToggleZoom(); });
        Frame();
    }

    void Frame() { app.RunFrame(1.0f / 60); }
    void Tap(Vector2 at)
    {
        input.FeedTouch(0, TouchPhase::Began, at);
        input.FeedTouch(0, TouchPhase::Ended, at);
        Frame();
    }
    Vector2 ZoomButton() const { return RectAt("PhotoFrame/ZoomButton").WorldRect().Center(); }
    Vector2 CloseButton() const { return RectAt("ZoomOverlay/CloseButton").WorldRect().Center(); }
    void ZoomIn()
    {
        Tap(ZoomButton());
        app.AdvanceSeconds(0.5);
    }

    Engine::RectTransform& Photo() const { return *photo.Photo->GetRectTransform(); }
    const Engine::RectTransform& RectAt(const std::string& path) const
    {
        return static_cast<const Engine::RectTransform&>(*canvasObject->GetTransform().Find(path));
    }
    bool Shown(const std::string& path) const { return RectAt(path).GetGameObject().ActiveInHierarchy(); }
    /** What the player and the game screen can tell of the photo's state. */
    std::string State() const
    {
        return fmt::format("zoomed {:d}, overlay {:d}, icon {:d}, locked {:d}, vertical {:d}",
                           photo.IsZoomed(), Shown("ZoomOverlay"), Shown("PhotoFrame/ZoomButton/ZoomIcon"),
                           view.Locked, view.Vertical());
    }

    UITest::FixedAdvanceFont font;
    VantorelLab::ZoomablePhotoObjects objects;
    ZoomablePhoto& photo;
    PinchableScrollRect& view;
};

void ExpectNear(Vector3 actual, Vector2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

TEST(ZoomablePhoto, ZoomsInAndOutWithItsAnimationsAndIgnoresAToggleWhileOneRuns)
{
    PhotoScene s;
    const Vector2 inFrame(s.Photo().Position());
    EXPECT_EQ(s.State(), "zoomed 0, overlay 0, icon 1, locked 0, vertical 0");

    s.Tap(s.ZoomButton());
    EXPECT_EQ(s.State(), "zoomed 1, overlay 1, icon 0, locked 1, vertical 0");
    EXPECT_EQ(s.Photo().Parent(), &s.view.GetTransform());
    EXPECT_EQ(s.view.Content(), &s.Photo());
    s.app.AdvanceSeconds(0.2);
    s.Tap(s.CloseButton()); // a second tap while the photo still flies in
    EXPECT_EQ(s.State(), "zoomed 1, overlay 1, icon 0, locked 1, vertical 0");
    EXPECT_LT(s.Photo().LocalScale().x, 1.2f);

    s.app.AdvanceSeconds(0.3);
    EXPECT_EQ(s.State(), "zoomed 1, overlay 1, icon 0, locked 0, vertical 1");
    EXPECT_FLOAT_EQ(s.view.CurrentZoom, 1.2f);
    EXPECT_FLOAT_EQ(s.Photo().LocalScale().x, 1.2f);
    s.app.AdvanceSeconds(1); // and it stays there, centred
    ExpectNear(s.Photo().Position(), ScreenCentre);
    EXPECT_FLOAT_EQ(s.Photo().LocalScale().x, 1.2f);

    s.Tap(s.CloseButton());
    EXPECT_EQ(s.State(), "zoomed 0, overlay 0, icon 0, locked 1, vertical 0");
    EXPECT_EQ(s.Photo().Parent()->GetGameObject().Name(), "PhotoContainer");
    s.app.AdvanceSeconds(0.1);
    s.Tap(s.ZoomButton()); // the overlay is gone, so a quick second tap reaches the zoom button
    EXPECT_EQ(s.State(), "zoomed 0, overlay 0, icon 0, locked 1, vertical 0");

    s.app.AdvanceSeconds(0.4);
    EXPECT_EQ(s.State(), "zoomed 0, overlay 0, icon 1, locked 1, vertical 0");
    ExpectNear(s.Photo().Position(), inFrame);
    EXPECT_FLOAT_EQ(s.Photo().LocalScale().x, 1);
    // Still the photo's frame: it draws below the zoom button, which takes the next tap.
    s.ZoomIn();
    EXPECT_EQ(s.State(), "zoomed 1, overlay 1, icon 0, locked 0, vertical 1");
}

TEST(ZoomablePhoto, APinchZoomsBetweenTheBoundsKeepsItsZoomAndNeverPans)
{
    PhotoScene s;
    s.ZoomIn();
    const Vector2 fixedFinger = ScreenCentre - Vector2{100, 0};
    s.input.FeedTouch(0, TouchPhase::Began, fixedFinger);
    s.input.FeedTouch(1, TouchPhase::Began, fixedFinger + Vector2{200, 0});
    s.Frame();
    const Vector2 unpanned = s.Photo().AnchoredPosition();

    // Only the second finger moves, so it drags the view as well as spreading the pinch.
    const struct
    {
        float spread;
        float zoom;
    } steps[] = {{300, 1.8f}, {600, 2}, {100, 1}, {250, 1.5f}};
    for (const auto& step : steps)
    {
        s.input.FeedTouch(1, TouchPhase::Moved, fixedFinger + Vector2{step.spread, 0});
        s.Frame();
        EXPECT_FLOAT_EQ(s.view.CurrentZoom, step.zoom) << step.spread;
        s.app.AdvanceSeconds(1);
        EXPECT_NEAR(s.Photo().LocalScale().x, step.zoom, 0.001f) << step.spread;
        EXPECT_EQ(s.Photo().AnchoredPosition(), unpanned) << step.spread;
    }

    // One finger lifts; the other drags on, still without panning, until it lifts too.
    s.input.FeedTouch(1, TouchPhase::Ended, fixedFinger + Vector2{250, 0});
    s.Frame();
    for (float x = 0; x <= 200; x += 20)
    {
        s.input.FeedTouch(0, TouchPhase::Moved, fixedFinger + Vector2{x, 0});
        s.Frame();
    }
    EXPECT_EQ(s.Photo().AnchoredPosition(), unpanned);
    s.input.FeedTouch(0, TouchPhase::Ended, fixedFinger + Vector2{200, 0});
    s.app.AdvanceSeconds(1);
    EXPECT_FLOAT_EQ(s.view.CurrentZoom, 1.5f);
    EXPECT_NEAR(s.Photo().LocalScale().x, 1.5f, 0.001f);

    // With every finger up, the same drag pans the photo.
    for (float x = 0; x <= 200; x += 20)
    {
        s.input.FeedTouch(2, x == 0 ? TouchPhase::Began : TouchPhase::Moved, fixedFinger + Vector2{x, 0});
        s.Frame();
    }
    EXPECT_GT(s.Photo().AnchoredPosition().x, unpanned.x + 150);
}

TEST(ZoomablePhoto, AReleasedVerticalDragOfTheThresholdClosesTheZoomAndNoHorizontalDragDoes)
{
    const struct
    {
        const char* name;
        Vector2 direction;
        float photoMoved; // how far the photo itself is dragged before the finger lifts
        bool closes;
    } cases[] = {
        {"up 99", {0, 1}, 99, false},
        {"up 100", {0, 1}, 100, true},
        {"down 100", {0, -1}, 100, true},
        {"sideways, far", {1, 0}, 600, false},
    };
    for (const auto& c : cases)
    {
        PhotoScene s;
        s.ZoomIn();
        // The photo resists being pulled past the edges, so the finger moves in small steps until
        // the photo has gone as far as asked, or the finger 1000 units.
        Vector2 finger = ScreenCentre;
        s.input.FeedTouch(0, TouchPhase::Began, finger);
        for (int step = 0; step < 2000; ++step)
        {
            const Vector2 moved(s.Photo().LocalPosition());
            if (std::abs(moved.x * c.direction.x + moved.y * c.direction.y) >= c.photoMoved)
                break;
            finger += c.direction * 0.5f;
            s.input.FeedTouch(0, TouchPhase::Moved, finger);
            s.Frame();
        }
        const float along = std::abs(c.direction.y) * s.Photo().LocalPosition().y;
        EXPECT_LT(std::abs(along), c.photoMoved + 0.5f) << c.name;
        s.input.FeedTouch(0, TouchPhase::Ended, finger);
        s.Frame();
        EXPECT_EQ(!s.photo.IsZoomed(), c.closes) << c.name;
        s.app.AdvanceSeconds(2);
        if (c.closes)
            continue;
        // The view's elastic edges bring the photo back: level, and still as wide as the screen.
        EXPECT_NEAR(s.Photo().Position().y, ScreenCentre.y, 0.01f) << c.name;
        EXPECT_LE(std::abs(s.Photo().Position().x - ScreenCentre.x), 60.01f) << c.name;
    }
}

TEST(ZoomablePhoto, TheViewStaysLockedAfterAZoomOutUntilTheNextZoomInEnds)
{
    PhotoScene s;
    s.ZoomIn();
    s.Tap(s.CloseButton());
    s.app.AdvanceSeconds(0.5);
    EXPECT_EQ(s.State(), "zoomed 0, overlay 0, icon 1, locked 1, vertical 0");

    // Spreading two fingers and turning the wheel while the photo flies in change nothing.
    s.Tap(s.ZoomButton());
    s.input.FeedTouch(0, TouchPhase::Began, ScreenCentre - Vector2{100, 0});
    s.input.FeedTouch(1, TouchPhase::Began, ScreenCentre + Vector2{100, 0});
    s.Frame();
    s.input.FeedTouch(1, TouchPhase::Moved, ScreenCentre + Vector2{300, 0});
    s.input.FeedMouseMove(ScreenCentre);
    s.input.FeedMouseWheel({0, 5});
    s.app.AdvanceSeconds(0.5);
    EXPECT_EQ(s.State(), "zoomed 1, overlay 1, icon 0, locked 0, vertical 1");
    EXPECT_FLOAT_EQ(s.view.CurrentZoom, 1.2f);
    EXPECT_FLOAT_EQ(s.Photo().LocalScale().x, 1.2f);

    // Unlocked, the fingers still down pinch from where they are now: 400 apart, spread to 500.
    s.input.FeedTouch(1, TouchPhase::Moved, ScreenCentre + Vector2{400, 0});
    s.Frame();
    EXPECT_FLOAT_EQ(s.view.CurrentZoom, 1.5f);
}

TEST(ZoomablePhoto, TheMouseWheelOverThePhotoZoomsLikeAPinchAboutThePointer)
{
    PhotoScene s;
    s.ZoomIn();
    const Vector2 pointer = ScreenCentre + Vector2{300, 200};
    const struct
    {
        const char* over;
        float notches;
        float zoom;
    } turns[] = {
        {"photo", 1, 1.32f}, {"photo", 10, 2}, {"photo", -30, 1}, {"close button", 2, 1}, {"photo", 2, 1.21f},
    };
    for (const auto& turn : turns)
    {
        s.input.FeedMouseMove(std::string(turn.over) == "photo" ? pointer : s.CloseButton());
        s.input.FeedMouseWheel({0, turn.notches});
        s.Frame();
        EXPECT_FLOAT_EQ(s.view.CurrentZoom, turn.zoom) << turn.over << " " << turn.notches;
    }
    s.app.AdvanceSeconds(1);
    EXPECT_NEAR(s.Photo().LocalScale().x, 1.21f, 0.001f);

    // Up to twice the size: the photo's point under the pointer stays there, across the width that the
    // photo now covers; lower than the screen, the photo comes back to its middle.
    const Vector2 pinned = s.Photo().ScreenToLocal(pointer);
    s.input.FeedMouseMove(pointer);
    s.input.FeedMouseWheel({0, 10});
    s.app.AdvanceSeconds(2);
    EXPECT_NEAR(s.Photo().LocalScale().x, 2, 0.001f);
    EXPECT_NEAR(s.Photo().LocalToScreen(pinned).x, pointer.x, 1);
    EXPECT_NEAR(s.Photo().Position().y, ScreenCentre.y, 0.5f);
}

TEST(ZoomIcon, MovesInByHalfTheWidthANarrowerDisplayLacksAndLeavesWiderOnesAlone)
{
    const struct
    {
        Vector2 display;
        float x;
    } cases[] = {
        {{1080, 2400}, -108},     // -(1080 - 1920 * 0.45) / 2
        {{720, 1600}, -108},      // the same aspect at a lower resolution
        {{1080, 2340}, -96.923f}, // -(1080 - 1920 * 1080 / 2340) / 2
        {{1080, 1920}, -30},      // the reference aspect
        {{1440, 1920}, -30},      // wider
    };
    for (const auto& c : cases)
    {
        UITest::Scene s(c.display, {1080, 1920}, 1);
        auto& icon = s.Rect("Icon", {1, 1}, {1, 1}, {1, 1}, {-30, -24}, {120, 120});
        icon.GetGameObject().AddComponent<VantorelLab::ZoomIcon>(
            s.canvasObject->GetComponent<Engine::CanvasScaler>(), &icon);
        EXPECT_NEAR(icon.AnchoredPosition().x, c.x, 0.001f) << c.display.x << "x" << c.display.y;
        EXPECT_EQ(icon.AnchoredPosition().y, -24);
    }
}

bool IsBackdrop(EngineTests::Rgba pixel)
{
    return pixel[0] < 20 && pixel[1] < 20 && pixel[2] < 24;
}

TEST(ZoomablePhoto, ZoomedInItFillsTheMiddleOfASavedFrameAtItsInitialZoom)
{
    EngineTests::TempFolder data;
    // The assets hold the photo, and the fonts the shell loads.
    Engine::EngineSettings settings = EngineTests::HeadlessSettings(data.Path(), 1080, 1920);
    settings.AssetsDir = WORDFRAME_GAME_ASSETS;
    const VantorelLab::EngineStartup startup(settings);
    auto shell = Engine::SdlShell::Create(settings);
    ASSERT_NE(shell, nullptr);
    Engine::Application& app = shell->GetApplication();
    auto objects = GameTests::BuildPhotoOn(app.GetScene(), GameTests::AddPhotoCanvas(app.GetScene()));
    objects.Photo.Photo->SetSprite(Engine::Resources::LoadSprite("Levels/Photos/1"));
    ASSERT_NE(objects.Photo.Photo->GetSprite(), nullptr);
    app.RunFrames(1);
    objects.Photo.ToggleZoom();
    app.AdvanceSeconds(0.5);

    const EngineTests::Frame saved = EngineTests::SaveAndDecode(*shell, data / "zoomed.png");
    ASSERT_EQ(saved.Width, 1080);
    // 1000 × 750 at 1.2 is 1200 × 900 about the centre: rows 510 to 1410, wider than the screen.
    const auto backdropIn = [&](float y) { return saved.Count({0, y, 1080, 1}, IsBackdrop); };
    EXPECT_GT(backdropIn(504), 1060);
    EXPECT_GT(backdropIn(1416), 1060);
    EXPECT_LT(backdropIn(516), 40);
    EXPECT_LT(backdropIn(1404), 40);
    // The close button's white cross in the upper right corner.
    EXPECT_GT(
        saved.Count({960, 1800, 120, 120}, [](EngineTests::Rgba p) { return p[0] > 200 && p[1] > 200; }), 50);
}

} // namespace
