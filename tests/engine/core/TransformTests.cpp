// TransformTests.cpp
// World and local values through the hierarchy, and sibling order.
#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

namespace
{

using Engine::Vector3;

// Checks how a child's world position and scale follow from its parent, what a change of parent
// keeps, and how siblings are ordered. The world position is the parent's position plus its scale
// times the local position: in the third row 10 + 2 * 4 = 18 and 20 + 2 * 6 = 32. Keeping the
// world position solves this for the local one: in the first row (4 - 10) / 2 = -3 and (6 - 20) /
// 2 = -7.
TEST(Transform, WorldValuesComposeAndSetParentKeepsWhatItIsAskedTo)
{
    const struct
    {
        Vector3 parentPosition, parentScale, childLocal;
        bool worldStays;
        Vector3 expectedLocal, expectedWorld;
    } cases[] = {
        // Keeping world values: the child stays where it was in the world.
        {{10, 20, 0}, {2, 2, 1}, {4, 6, 0}, true, {-3, -7, 0}, {4, 6, 0}},
        {{0, 0, 0}, {1, 1, 1}, {5, 5, 0}, true, {5, 5, 0}, {5, 5, 0}},
        // Keeping local values: the child moves with its new parent.
        {{10, 20, 0}, {2, 2, 1}, {4, 6, 0}, false, {4, 6, 0}, {18, 32, 0}},
        {{-1, 1, 3}, {0.5f, 4, 1}, {2, 2, 2}, false, {2, 2, 2}, {0, 9, 5}},
    };
    for (const auto& c : cases)
    {
        Engine::Application app;
        auto& parent = app.GetScene().CreateObject("P").GetTransform();
        parent.SetLocalPosition(c.parentPosition);
        parent.SetLocalScale(c.parentScale);
        auto& child = app.GetScene().CreateObject("C").GetTransform();
        // The child has no parent yet, so this is its world position too, which the rows that keep
        // world values rely on.
        child.SetLocalPosition(c.childLocal);
        child.SetParent(&parent, c.worldStays);
        EXPECT_EQ(child.LocalPosition(), c.expectedLocal);
        EXPECT_EQ(child.Position(), c.expectedWorld);
    }
}

TEST(Transform, WorldScaleIsKeptWhenReparenting)
{
    Engine::Application app;
    auto& parent = app.GetScene().CreateObject("P").GetTransform();
    parent.SetLocalScale({2, 4, 1});
    auto& child = app.GetScene().CreateObject("C").GetTransform();
    child.SetParent(&parent, true);
    // To stay at world scale 1 under a parent scaled by 2 and 4, the child takes 1/2 and 1/4.
    EXPECT_EQ(child.LocalScale(), (Vector3{0.5f, 0.25f, 1}));
    EXPECT_EQ(child.LossyScale(), Vector3::One());
    // A world position has to be divided by the parent's scale before it is stored; stored as it
    // is, it would read back as 6 and 12.
    child.SetPosition({3, 3, 0});
    EXPECT_EQ(child.Position(), (Vector3{3, 3, 0}));
}

TEST(Transform, SiblingOrderCanBeChanged)
{
    Engine::Application app;
    auto& scene = app.GetScene();
    auto& parent = scene.CreateObject("P").GetTransform();
    auto& a = scene.CreateObject("a", &parent).GetTransform();
    auto& b = scene.CreateObject("b", &parent).GetTransform();
    auto& c = scene.CreateObject("c", &parent).GetTransform();
    const auto order = [&] {
        std::string names;
        for (size_t i = 0; i < parent.ChildCount(); ++i)
            names += parent.GetChild(i)->GetGameObject().Name();
        return names;
    };
    EXPECT_EQ(order(), "abc");
    a.SetAsLastSibling();
    EXPECT_EQ(order(), "bca");
    a.SetAsFirstSibling();
    EXPECT_EQ(order(), "abc");
    // The index is the place after the move: c lands at 1 and pushes b back to 2.
    c.SetSiblingIndex(1);
    EXPECT_EQ(order(), "acb");
    // An index past the end means the last place, where b already is, so the order stays.
    b.SetSiblingIndex(99);
    EXPECT_EQ(order(), "acb");
    EXPECT_EQ(c.GetSiblingIndex(), 1);
}

TEST(Transform, RefusesACycle)
{
    Engine::Application app;
    Engine::LogCapture log;
    auto& parent = app.GetScene().CreateObject("P").GetTransform();
    auto& child = app.GetScene().CreateObject("C", &parent).GetTransform();
    // The child already hangs under this parent, so the move would close a loop with no root, and
    // a walk up the parents would not end.
    parent.SetParent(&child);
    // A refused move leaves both links as they were and logs one error.
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_EQ(log.CountAt(Engine::LogLevel::Error), 1);
}

} // namespace
