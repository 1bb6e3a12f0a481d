// SingletonComponentTests.cpp
// Finding, recording and refusing instances of a singleton component.
#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"
#include "game/ui/SingletonComponent.h"

#include <gtest/gtest.h>

#include <string>

namespace VantorelLab
{

// A singleton whose creation hook extends the base one.
class SingletonTestController final : public SingletonComponent<SingletonTestController>
{
public:
    bool Awoken = false;

protected:
    void Awake() override
    {
        // The override replaces the base hook, so the base one runs only through this call.
        // Without it a derived controller would skip the base class's own creation step.
        SingletonComponent::Awake();
        Awoken = true;
    }
};

} // namespace VantorelLab

namespace
{

using Engine::LogLevel;
using VantorelLab::SingletonTestController;

// The captured messages are counted by this exact text, including the namespace of the type.
const std::string NullWarning = "[SingletonComponent] Returning null instance for component of type "
                                "VantorelLab::SingletonTestController.";
const std::string AlreadySetWarning =
    "[SingletonComponent] Instance already set for type VantorelLab::SingletonTestController";

TEST(SingletonComponent, WithoutAComponentEveryCallWarnsAndAnswersNone)
{
    Engine::LogCapture log;
    Engine::Application app;
    EXPECT_EQ(SingletonTestController::Instance(), nullptr);
    EXPECT_EQ(SingletonTestController::Instance(), nullptr);
    EXPECT_FALSE(SingletonTestController::Exists());
    // Two calls of Instance give two warnings, so the warning is not limited to the first miss,
    // and Exists adds none.
    EXPECT_EQ(log.Count(LogLevel::Warning, NullWarning), 2);

    auto& created = app.GetScene().CreateObject("Controller").AddComponent<SingletonTestController>();
    EXPECT_TRUE(created.Awoken);
    EXPECT_TRUE(SingletonTestController::Exists());
    EXPECT_EQ(SingletonTestController::Instance(), &created);
    EXPECT_EQ(log.Count(LogLevel::Warning, NullWarning), 2);
}

TEST(SingletonComponent, SecondComponentIsReportedAndTheFirstStays)
{
    Engine::LogCapture log;
    Engine::Application app;
    auto& first = app.GetScene().CreateObject("First").AddComponent<SingletonTestController>();
    auto& second = app.GetScene().CreateObject("Second").AddComponent<SingletonTestController>();
    EXPECT_EQ(log.Count(LogLevel::Warning, AlreadySetWarning), 1);
    EXPECT_EQ(SingletonTestController::Instance(), &first);
    EXPECT_FALSE(second.IsDestroyed()) << "the newcomer is left alone";

    // Recording the current instance again succeeds silently, while the refused second one warns.
    // The count therefore rises from 1 to 2 and not to 3.
    EXPECT_TRUE(first.SetInstance()) << "the instance may record itself again";
    EXPECT_FALSE(second.SetInstance());
    EXPECT_EQ(log.Count(LogLevel::Warning, AlreadySetWarning), 2);
}

TEST(SingletonComponent, DestroyedInstanceIsReplacedByTheNextActiveOneWithoutWarning)
{
    Engine::LogCapture log;
    Engine::Application app;
    Engine::GameObject& firstObject = app.GetScene().CreateObject("First");
    firstObject.AddComponent<SingletonTestController>();
    auto& second = app.GetScene().CreateObject("Second").AddComponent<SingletonTestController>();
    // Drops the warning that creating the second component raised, so the final count of 0 covers
    // only the replacement.
    log.Clear();

    app.GetScene().Destroy(firstObject);
    // Checked before Instance is called, because that call finds the second component and makes it
    // the recorded one.
    EXPECT_FALSE(SingletonTestController::Exists()) << "destroyed counts as gone at once";
    EXPECT_EQ(SingletonTestController::Instance(), &second);
    // Running a frame after Destroy checks that the replacement still holds once the frame has
    // passed.
    app.RunFrames(1);
    EXPECT_EQ(SingletonTestController::Instance(), &second);
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 0);
}

} // namespace
