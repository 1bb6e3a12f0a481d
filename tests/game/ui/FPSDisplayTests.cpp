// FPSDisplayTests.cpp
// The smoothed frame time, its label at the top of the screen above every canvas, the 60 fps target, whole
// frames while it shows.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Culture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/ui/FPSDisplay.h"
#include "tests/support/FixedAdvanceFont.h"

#include <gtest/gtest.h>

namespace
{

// A bare application with a 1080 x 1920 screen and the display as its diagnostics object, without
// the game's scene.
struct Overlay
{
    Overlay()
    {
        app.GetService<Engine::Input>().SetScreenSize({1080, 1920});
        app.GetService<Engine::UISystem>().SetDefaultFont(&font);
        // Starts away from 60, so the target checked later can only come from the display.
        app.SetTargetFrameRate(30);
        display = &app.GetScene().CreateObject("Diagnostics").AddComponent<VantorelLab::FPSDisplay>();
    }

    // Looks the label up by path and dereferences it unchecked; the tests call it after a frame
    // has run.
    const Engine::Text& Label()
    {
        return *app.GetScene().Find("FPSDisplay/Label")->GetComponent<Engine::Text>();
    }

    Engine::Application app;
    UITest::FixedAdvanceFont font;
    VantorelLab::FPSDisplay* display = nullptr;
};

TEST(FPSDisplay, ASmoothedFrameTimeOf16Point6MillisecondsReads60Fps)
{
    Engine::Culture::SetCurrent("en-US");
    Overlay overlay;
    // Presetting the average to the frame's own duration leaves the smoothing nothing to move, so
    // the label shows exactly 16.6 ms; 1 / 0.0166 is about 60.2, shown as 60.
    overlay.display->deltaTime = 0.0166f;
    overlay.app.RunFrame(0.0166f);
    EXPECT_EQ(overlay.Label().GetText(), "16.6 ms (60 fps)");
    EXPECT_EQ(VantorelLab::FPSDisplay::Label(0.05f), "50.0 ms (20 fps)");
    // The culture is static and outlasts the overlay, so it is set again before the test ends.
    Engine::Culture::SetCurrent("de-DE");
    EXPECT_EQ(VantorelLab::FPSDisplay::Label(0.05f), "50,0 ms (20 fps)") << "in the current culture";
    Engine::Culture::SetCurrent("");
    EXPECT_EQ(overlay.app.TargetFrameRate(), 60);
}

TEST(FPSDisplay, EachFrameMovesATenthOfTheWayToTheFramesDuration)
{
    Overlay overlay;
    // From 0 with frames of 0.02: 0.1 x 0.02 = 0.002, then 0.002 + 0.1 x 0.018 = 0.0038, then
    // 0.0038 + 0.1 x 0.0162 = 0.00542.
    const float expected[] = {0.002f, 0.0038f, 0.00542f};
    for (const float smoothed : expected)
    {
        overlay.app.RunFrame(0.02f);
        EXPECT_NEAR(overlay.display->deltaTime, smoothed, 1e-6f);
    }
}

TEST(FPSDisplay, TheLabelSpansTheTopTwoPercentInWhiteAboveEveryCanvas)
{
    Overlay overlay;
    auto& popup =
        overlay.app.GetScene().CreateObject("Popup", std::make_unique<Engine::RectTransform>(), nullptr);
    // A high sort order gives the display a real competitor for the last place in the canvas list
    // checked below.
    popup.AddComponent<Engine::Canvas>().SetSortOrder(1000);
    overlay.app.RunFrames(1);

    const Engine::Text& label = overlay.Label();
    EXPECT_EQ(label.FontSize(), 38); // 1920 × 2 / 100, in whole pixels
    // y grows upwards, so a strip 38 high at the top edge starts at 1882.
    EXPECT_EQ(label.DrawState().WorldRect, (Engine::Rect{0, 1920 - 38, 1080, 38}));
    EXPECT_EQ(label.DrawState().DrawColor, Engine::Color::White());
    EXPECT_EQ(label.Alignment(), Engine::TextAnchor::UpperLeft);
    // The label must not catch taps meant for the game beneath it.
    EXPECT_FALSE(label.RaycastTarget());
    EXPECT_EQ(overlay.app.GetService<Engine::UISystem>().Canvases().back(), label.GetCanvas());
    EXPECT_TRUE(overlay.app.GetService<Engine::UISystem>().RedrawsEveryFrame()) << "whole frames are timed";

    // Disabling must undo both effects by the next frame: the popup's canvas becomes the last
    // again, and redrawing every frame stops.
    overlay.display->SetEnabled(false);
    overlay.app.RunFrames(1);
    EXPECT_EQ(overlay.app.GetService<Engine::UISystem>().Canvases().back(),
              popup.GetComponent<Engine::Canvas>());
    EXPECT_FALSE(overlay.app.GetService<Engine::UISystem>().RedrawsEveryFrame());
}

} // namespace
