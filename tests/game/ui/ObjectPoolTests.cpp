// ObjectPoolTests.cpp
// The pool hands out inactive copies, grows only when all are in use, and takes copies back.
#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Templates.h"
#include "game/ui/ObjectPool.h"

#include <gtest/gtest.h>

namespace
{

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;
using VantorelLab::ObjectPool;

// Follows copies of a template as they move between a pool and its borrowers. The fixture
// registers the template by name before a test builds its pool, and places the pool's parent away
// from the origin so that local and world positions differ. The tests judge the pool by that
// parent's children: an inactive child is free, an active one is in use, and a copy lent to
// another parent leaves the list until it comes back. The empty component gives the typed
// GetObject something to find.
class Effect final : public Engine::Component
{
};

struct ObjectPoolTest : testing::Test
{
    ObjectPoolTest()
    {
        // The template registry is static and outlives a single test, so it is emptied both before
        // and after each one.
        Engine::Templates::Clear();
        // Authored with a scale and a position, to show which values the pool keeps.
        Engine::Templates::Register("Effect", [](Engine::Scene& scene, Transform* parent) -> GameObject& {
            GameObject& effect = scene.CreateObject("Effect", parent);
            effect.GetTransform().SetLocalScale({2, 2, 2});
            effect.GetTransform().SetLocalPosition({5, 6, 0});
            effect.AddComponent<Effect>();
            return effect;
        });
        // With this offset, a move that kept the world position would show up: a copy at world (5,
        // 6) would have the local position (-95, -94).
        poolParent.SetPosition({100, 100, 0});
    }
    ~ObjectPoolTest() override { Engine::Templates::Clear(); }

    Engine::Application app;
    // Initialised from app, so it has to stay declared after it.
    Transform& poolParent = app.GetScene().CreateObject("Pool").GetTransform();
};

TEST_F(ObjectPoolTest, InitialCopiesAreInactiveUnderTheParentWithUnitScaleAndLocalValues)
{
    ObjectPool pool("Effect", 3, &poolParent);
    ASSERT_EQ(poolParent.ChildCount(), 3u);
    for (size_t i = 0; i < poolParent.ChildCount(); ++i)
    {
        const GameObject& copy = poolParent.GetChild(i)->GetGameObject();
        EXPECT_FALSE(copy.ActiveSelf());
        // The authored scale of 2 is replaced by 1, while the authored position (5, 6) is kept.
        EXPECT_EQ(copy.GetTransform().LocalScale(), Vector3::One());
        EXPECT_EQ(copy.GetTransform().LocalPosition(), Vector3(5, 6));
    }
    // A size of zero or below creates nothing, so the parent still has the three copies of the
    // first pool.
    ObjectPool none("Effect", 0, &poolParent);
    ObjectPool negative("Effect", -2, &poolParent);
    EXPECT_EQ(poolParent.ChildCount(), 3u);
}

TEST_F(ObjectPoolTest, GrowsOnlyWhenEveryCopyIsInUseAndReusesCopiesThatWentInactive)
{
    ObjectPool pool("Effect", 1, &poolParent);
    GameObject* initial = &poolParent.GetChild(0)->GetGameObject();

    GameObject* first = pool.GetObject();
    // The only copy is active by now, so this call has to create a second one.
    GameObject* second = pool.GetObject();
    EXPECT_EQ(first, initial);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_EQ(poolParent.ChildCount(), 2u);

    first->SetActive(false); // the effect ends by itself
    // Being inactive is enough to make a copy free again; it was never handed back to the pool.
    EXPECT_EQ(pool.GetObject(), first);
    EXPECT_EQ(poolParent.ChildCount(), 2u);
}

TEST_F(ObjectPoolTest, GetObjectUnderAParentAndReturnKeepLocalValues)
{
    ObjectPool pool("Effect", 1, &poolParent);
    Transform& board = app.GetScene().CreateObject("Board").GetTransform();
    // The copy keeps its local (5, 6) under the board, so its world x becomes -40 + 5 = -35.
    board.SetPosition({-40, 0, 0});

    Effect* effect = pool.GetObject<Effect>(&board);
    ASSERT_NE(effect, nullptr);
    Transform& copy = effect->GetTransform();
    EXPECT_EQ(copy.Parent(), &board);
    EXPECT_EQ(copy.LocalPosition(), Vector3(5, 6));

    pool.ReturnObjectToPool(effect->GetGameObject());
    EXPECT_EQ(copy.Parent(), &poolParent);
    EXPECT_EQ(copy.LocalPosition(), Vector3(5, 6));
    EXPECT_FALSE(effect->GetGameObject().ActiveSelf());
}

TEST_F(ObjectPoolTest, ReturnAllAndDestroyAllReachEveryCopy)
{
    // Starts empty, so the three copies below are all made on request, two under the board and one
    // under the pool's parent.
    ObjectPool pool("Effect", 0, &poolParent);
    Transform& board = app.GetScene().CreateObject("Board").GetTransform();
    pool.GetObject(&board);
    pool.GetObject(&board);
    pool.GetObject();
    pool.ReturnAllObjectsToPool();
    EXPECT_EQ(board.ChildCount(), 0u);
    ASSERT_EQ(poolParent.ChildCount(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(poolParent.GetChild(i)->GetGameObject().ActiveSelf());

    pool.DestroyAllObjects();
    // Destroyed objects are removed when a frame runs, so the children can be counted only after
    // it.
    app.RunFrames(1);
    EXPECT_EQ(poolParent.ChildCount(), 0u);
    EXPECT_NE(pool.GetObject(), nullptr) << "an emptied pool makes new copies";
}

TEST_F(ObjectPoolTest, CopyDestroyedByOthersIsNeverHandedOut)
{
    ObjectPool pool("Effect", 2, &poolParent);
    GameObject& doomed = poolParent.GetChild(0)->GetGameObject();
    GameObject* survivor = &poolParent.GetChild(1)->GetGameObject();
    // The object still exists until the next frame, so the pool has to recognise a copy that is
    // marked for destruction and pass over it.
    app.GetScene().Destroy(doomed);
    EXPECT_EQ(pool.GetObject(), survivor);
    app.RunFrames(1); // the destroyed copy is deleted now
    // By now the first copy's memory is gone, so the pool must have dropped its pointer before it
    // walks through its copies.
    pool.ReturnAllObjectsToPool();
    EXPECT_EQ(poolParent.ChildCount(), 1u);
    EXPECT_FALSE(survivor->ActiveSelf());
}

TEST_F(ObjectPoolTest, CopyDestroyedWithTheObjectItWasLentToGoesWithIt)
{
    Engine::LogCapture log;
    ObjectPool pool("Effect", 2, &poolParent);
    GameObject& board = app.GetScene().CreateObject("Board");
    GameObject* lent = pool.GetObject(&board.GetTransform());
    ASSERT_NE(lent, nullptr);
    app.GetScene().Destroy(board); // the view that held the copy closes

    // The lent copy is a child of the board and so is already marked for destruction. Giving it
    // back must not save it or put it back into circulation.
    pool.ReturnObjectToPool(*lent); // and gives it back in the same frame
    app.RunFrames(2);
    // Of the two initial copies only the one that was never lent is left.
    EXPECT_EQ(poolParent.ChildCount(), 1u);
    GameObject* next = pool.GetObject();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetTransform().Parent(), &poolParent);
    EXPECT_EQ(log.CountAt(Engine::LogLevel::Error), 0);
}

TEST_F(ObjectPoolTest, UnknownTemplateGivesNoneWithAnErrorLine)
{
    Engine::LogCapture log;
    // Building a pool on an unknown name does not fail by itself; both forms of GetObject then
    // return null.
    ObjectPool pool("Missing", 1, &poolParent);
    EXPECT_EQ(pool.GetObject(), nullptr);
    EXPECT_EQ(pool.GetObject<Effect>(), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[Templates] No template named 'Missing'."));
}

TEST_F(ObjectPoolTest, PoolContainerKeepsItsWorldPositionUnderItsParent)
{
    Transform& container = ObjectPool::CreatePoolContainer(poolParent, "LettersPool");
    EXPECT_EQ(container.GetGameObject().Name(), "LettersPool");
    EXPECT_EQ(container.Parent(), &poolParent);
    EXPECT_EQ(container.Position(), Vector3(0, 0));
    // The parent stands at (100, 100), so a container that stays at the world origin needs the
    // local position 0 - 100 = -100 on both axes.
    EXPECT_EQ(container.LocalPosition(), Vector3(-100, -100));
}

} // namespace
