// LayoutTests.cpp
// Canvas scaling and rectangle layout: world rectangles, reparenting, conversions.
#include "tests/support/UITestScene.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;

void ExpectRectNear(Rect actual, Rect expected)
{
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

enum class Parent
{
    Canvas,
    // A strip along the bottom: anchors (0,0)-(1,0), pivot (0.5,0), 300 high, 100 up.
    BottomStrip,
    // A centred 200 x 200 rectangle at scale 2.
    Scaled
};

TEST(Layout, WorldRectanglesFollowCanvasScaleAnchorsPivotsAndParents)
{
    const struct
    {
        Vector2 screen, reference;
        float match;
        Parent parent;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    } cases[] = {
        // Reference screen: one unit is one pixel.
        {{1080, 1920},
         {1080, 1920},
         0,
         Parent::Canvas,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         {490, 910, 100, 100}},
        // Half the reference: everything halves.
        {{540, 960},
         {1080, 1920},
         0,
         Parent::Canvas,
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {5, 10, 50, 25}},
        // Stretched over the canvas with a margin.
        {{1080, 1920},
         {1080, 1920},
         0,
         Parent::Canvas,
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-100, -200},
         {50, 100, 980, 1720}},
        // A taller phone matching the width: the canvas grows taller, the corner stays at the corner.
        {{1080, 2400},
         {1080, 1920},
         0,
         Parent::Canvas,
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -30},
         {200, 100},
         {860, 2270, 200, 100}},
        // The same phone matching the height: scale 1.25 and a narrower canvas (864 units).
        {{1080, 2400},
         {1080, 1920},
         1,
         Parent::Canvas,
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -30},
         {200, 100},
         {805, 2237.5f, 250, 125}},
        // Half way between width and height blends in log space: scale sqrt(2).
        {{2160, 1920},
         {1080, 1920},
         0.5f,
         Parent::Canvas,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         {1009.2893f, 889.2893f, 141.4214f, 141.4214f}},
        // Anchored to the right middle of a bottom strip.
        {{1080, 1920},
         {1080, 1920},
         0,
         Parent::BottomStrip,
         {1, 0.5f},
         {1, 0.5f},
         {1, 0.5f},
         {-10, 0},
         {50, 50},
         {1020, 225, 50, 50}},
        // Inside a parent at scale 2, from its lower-left corner.
        {{1080, 1920},
         {1080, 1920},
         0,
         Parent::Scaled,
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 10},
         {20, 20},
         {360, 780, 40, 40}},
    };
    for (const auto& c : cases)
    {
        UITest::Scene scene(c.screen, c.reference, c.match);
        Engine::Transform* parent = nullptr;
        if (c.parent == Parent::BottomStrip)
            parent = &scene.Rect("Strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 300});
        if (c.parent == Parent::Scaled)
        {
            parent = &scene.Rect("Scaled", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
            parent->SetLocalScale({2, 2, 1});
        }
        auto& rect = scene.Rect("Child", c.anchorMin, c.anchorMax, c.pivot, c.position, c.size, parent);
        ExpectRectNear(rect.WorldRect(), c.expected);

        // The layout pass hands a graphic the same rectangle.
        auto& image = rect.GetGameObject().AddComponent<Engine::Image>();
        scene.ui.Layout();
        ExpectRectNear(image.DrawState().WorldRect, c.expected);
    }
}

TEST(Layout, CanvasFollowsTheScreenWhenItChanges)
{
    UITest::Scene scene({1080, 1920}, {1080, 1920});
    auto& stretched = scene.Rect("Full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& corner = scene.Rect("Corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
    scene.input.SetScreenSize({540, 1200});
    scene.app.RunFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(scene.canvas->ScaleFactor(), 0.5f);
    ExpectRectNear(stretched.WorldRect(), {0, 0, 540, 1200});
    ExpectRectNear(corner.WorldRect(), {535, 1195, 5, 5});
    ExpectRectNear(scene.canvas->PixelRect(), {0, 0, 540, 1200});
}

TEST(Layout, AnExpandingCanvasHoldsTheReferenceOnEveryShape)
{
    const struct
    {
        Vector2 screen;
        std::optional<Rect> safeArea;
        float scale;
        Vector2 units;
    } cases[] = {
        {{1080, 1920}, {}, 1, {1080, 1920}},               // the reference shape
        {{1080, 2400}, {}, 1, {1080, 2400}},               // taller: grows in height
        {{450, 760}, {}, 760.0f / 1920, {1136.8f, 1920}},  // shorter: grows in width
        {{600, 800}, {}, 800.0f / 1920, {1440, 1920}},     // a 3:4 tablet
        {{1000, 700}, {}, 700.0f / 1920, {2742.9f, 1920}}, // landscape
        // A notch and a gesture bar take 200 of 800 pixels: the reference fits the 600 left.
        {{450, 800}, Rect{0, 80, 450, 600}, 600.0f / 1920, {1440, 2560}},
    };
    for (const auto& c : cases)
    {
        UITest::Scene scene(c.screen, {1080, 1920});
        scene.input.SetSafeArea(c.safeArea);
        scene.canvasObject->GetComponent<Engine::CanvasScaler>()->SetExpands(true);
        EXPECT_FLOAT_EQ(scene.canvas->ScaleFactor(), c.scale) << c.screen.x << "x" << c.screen.y;
        const Rect units = scene.canvas->GetRectTransform()->GetRect();
        EXPECT_NEAR(units.width, c.units.x, 0.1f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(units.height, c.units.y, 0.1f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST(Layout, ReparentingKeepsWorldValuesOrLocalValuesAsAsked)
{
    UITest::Scene scene;
    auto& left = scene.Rect("Left", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {400, 0});
    auto& right = scene.Rect("Right", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}, {300, 300});
    right.SetLocalScale({2, 2, 1});
    auto& child = scene.Rect("Child", {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {-100, 80}, &left);
    const Rect before = child.WorldRect();
    ExpectRectNear(before, {50, 50, 300, 80});

    child.SetParent(&right, true);
    ExpectRectNear(child.WorldRect(), before);
    EXPECT_EQ(child.LossyScale(), (Engine::Vector3{1, 1, 1}));

    child.SetParent(&left, false);
    // Local values kept: the anchored position and size delta it had under `right`, now in `left`.
    const Vector2 anchored = child.AnchoredPosition();
    const Vector2 sizeDelta = child.SizeDelta();
    child.SetParent(&right, false);
    EXPECT_EQ(child.AnchoredPosition(), anchored);
    EXPECT_EQ(child.SizeDelta(), sizeDelta);
}

TEST(Layout, SettingTheWorldPositionMovesTheAnchoredPosition)
{
    UITest::Scene scene;
    auto& panel = scene.Rect("Panel", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {500, 500});
    auto& rect = scene.Rect("Item", {0, 0}, {0, 0}, {0.5f, 0.5f}, {10, 10}, {20, 20}, &panel);
    rect.SetPosition({300, 400, 0});
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{200, 300}));
    // A later size change of the parent keeps it where its anchored position says.
    panel.SetSizeDelta({600, 600});
    EXPECT_EQ(Vector2(rect.Position()), (Vector2{300, 400}));
    // A changed scale alone leaves the anchored position as it is.
    rect.SetLocalScale({3, 3, 1});
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{200, 300}));
}

TEST(Layout, ScreenPointsConvertToLocalPointsAndSizesAdjustToPixels)
{
    UITest::Scene scene({540, 960}, {1080, 1920}); // scale 0.5
    auto& rect = scene.Rect("Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100.6f, 50.6f});
    rect.SetLocalScale({2, 2, 1});
    EXPECT_EQ(rect.ScreenToLocal({270, 480}), (Vector2{0, 0}));
    EXPECT_EQ(rect.ScreenToLocal({280, 470}), (Vector2{10, -10}));
    EXPECT_EQ(rect.LocalToScreen({10, -10}), (Vector2{280, 470}));

    // 100.6 units at a world scale of 1 span 219.7 … 320.3 on screen: rounded, 220 … 320.
    const Rect adjusted = scene.canvas->PixelAdjustRect(rect);
    EXPECT_FLOAT_EQ(adjusted.width, 100);
    EXPECT_FLOAT_EQ(adjusted.height, 50);
    EXPECT_FLOAT_EQ(adjusted.x, -50);
}

TEST(Layout, SizeWithCurrentAnchorsSetsTheRectangleSize)
{
    UITest::Scene scene;
    auto& rect = scene.Rect("Bar", {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 10});
    rect.SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, 500);
    rect.SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, 40);
    EXPECT_EQ(rect.GetRect().Size(), (Vector2{500, 40}));
    EXPECT_EQ(rect.SizeDelta(), (Vector2{500 - 1080, 40}));
}

} // namespace
