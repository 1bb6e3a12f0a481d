// ExtensionsTests.cpp
// The one-coordinate position change and the alpha-only colour change.
#include "engine/core/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/TransformExtensions.h"
#include "game/ui/UIImageExtensions.h"

#include <gtest/gtest.h>

namespace
{

// Gives a UI object in a fresh application a known value, calls one extension and compares the
// whole value, so a change to the part that should stay untouched fails as well.
TEST(Extensions, SetOneCoordinateOfTheAnchoredPositionAndKeepTheOther)
{
    Engine::Application app;
    auto& object = app.GetScene().CreateObject("Item", std::make_unique<Engine::RectTransform>(), nullptr);
    // The cast is valid because the object was created with a RectTransform as its transform.
    auto& rect = static_cast<Engine::RectTransform&>(object.GetTransform());
    rect.SetAnchoredPosition({3, 4});
    VantorelLab::TransformExtensions::SetAnchoredPositionX(rect, -108);
    EXPECT_EQ(rect.AnchoredPosition(), (Engine::Vector2{-108, 4}));
    // Starts from the result of the X call, so (-108, 4) must become (-108, 7.5) with the new x
    // kept.
    VantorelLab::TransformExtensions::SetAnchoredPositionY(rect, 7.5f);
    EXPECT_EQ(rect.AnchoredPosition(), (Engine::Vector2{-108, 7.5f}));
}

TEST(Extensions, SetAlphaKeepsTheColour)
{
    Engine::Application app;
    auto& object = app.GetScene().CreateObject("Image", std::make_unique<Engine::RectTransform>(), nullptr);
    auto& image = object.AddComponent<Engine::Image>();
    image.SetColor({0.2f, 0.4f, 0.6f, 1});
    VantorelLab::UIImageExtensions::SetAlpha(image, 0.5f);
    EXPECT_EQ(image.GetColor(), (Engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
}

} // namespace
