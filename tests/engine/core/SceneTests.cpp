// SceneTests.cpp
// Scene lookups, messages by name, templates and multicast events.
#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Templates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace
{

using Engine::GameObject;
using Engine::LogLevel;

// Runs an application without a window and checks how its scene, templates, events, services and
// idle steps answer. Tests build their own Application and go through its scene or services, so
// objects do not carry over between them. The template registry is static and does outlive an
// application, so the test that uses it clears it before and after. Several tests change a list
// while it is being walked: message handlers, event listeners and frame steps added in mid-walk
// wait for the next round, while an added idle step joins the current one. This component has no
// behaviour; it is something to attach, find and register messages on.
class Marker : public Engine::Component
{
};

TEST(Scene, FindsActiveObjectsByNameAndPath)
{
    Engine::Application app;
    auto& scene = app.GetScene();
    auto& canvas = scene.CreateObject("Canvas");
    auto& popup = scene.CreateObject("Popup", &canvas.GetTransform());
    auto& title = scene.CreateObject("Title", &popup.GetTransform());
    auto& hidden = scene.CreateObject("Hidden", &canvas.GetTransform());
    hidden.SetActive(false);

    EXPECT_EQ(scene.Find("Title"), &title);
    EXPECT_EQ(scene.Find("Canvas/Popup/Title"), &title);
    EXPECT_EQ(scene.Find("Popup/Title"), nullptr) << "a path starts at a root";
    EXPECT_EQ(scene.Find("Hidden"), nullptr);
    EXPECT_EQ(canvas.GetTransform().Find("Hidden"), &hidden.GetTransform()) << "children include inactive";
    EXPECT_EQ(scene.Find("Missing"), nullptr);
}

TEST(Scene, FindObjectOfTypeAnswersTheFirstActive)
{
    Engine::Application app;
    auto& scene = app.GetScene();
    auto& inactive = scene.CreateObject("A");
    inactive.AddComponent<Marker>();
    inactive.SetActive(false);
    auto& second = scene.CreateObject("B").AddComponent<Marker>();
    scene.CreateObject("C").AddComponent<Marker>();

    // A comes first but is inactive, so the default search passes over it and answers B. Passing
    // true brings A back into the search, and it wins by having been created first.
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), &second);
    EXPECT_EQ(scene.FindObjectOfType<Marker>(true), inactive.GetComponent<Marker>());
    // Three markers exist; the one on the inactive A is not counted.
    EXPECT_EQ(scene.FindObjectsOfType<Marker>().size(), 2u);
    // The search begins at the object itself, so an inactive root hides even its own component
    // unless inactive objects are asked for.
    EXPECT_EQ(inactive.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(inactive.GetComponentInChildren<Marker>(true), inactive.GetComponent<Marker>());
}

TEST(Scene, MessagesReachHandlersByObjectAndMethodName)
{
    Engine::Application app;
    Engine::LogCapture log;
    auto& component = app.GetScene().CreateObject("AdManager").AddComponent<Marker>();
    std::vector<std::string> received;
    component.RegisterMessage("OnRewardedClosed",
                              [&](const std::string& argument) { received.push_back(argument); });

    EXPECT_TRUE(app.GetScene().SendMessage("AdManager", "OnRewardedClosed", "true"));
    EXPECT_FALSE(app.GetScene().SendMessage("AdManager", "Unknown", "x"));
    EXPECT_FALSE(app.GetScene().SendMessage("Nobody", "OnRewardedClosed", "x"));
    EXPECT_EQ(received, std::vector<std::string>{"true"});
    // One warning for the unknown method and one for the unknown object; the delivered message
    // logs none.
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 2);
}

TEST(Scene, AHandlerThatRegistersMoreWaitsForTheNextMessageForThem)
{
    Engine::Application app;
    Engine::LogCapture log;
    auto& component = app.GetScene().CreateObject("AdManager").AddComponent<Marker>();
    std::vector<std::string> received;
    component.RegisterMessage("OnRewardedLoaded", [&](const std::string& argument) {
        received.push_back("first " + argument);
        // Enough to make the list grow while it is walked.
        for (int i = 0; i < 64; ++i)
            component.RegisterMessage(
                "OnRewardedLoaded", [&](const std::string& later) { received.push_back("later " + later); });
        // Uses the captures and the argument again after 64 registrations. If the growing list
        // moved or destroyed the handler that is running, this line would read dead memory.
        received.push_back("still first " + argument);
    });

    EXPECT_TRUE(app.GetScene().SendMessage("AdManager", "OnRewardedLoaded", "1"));
    EXPECT_EQ(received, (std::vector<std::string>{"first 1", "still first 1"}));
    received.clear();
    EXPECT_TRUE(app.GetScene().SendMessage("AdManager", "OnRewardedLoaded", "2"));
    // The second message runs the first handler, which adds 2 entries, and the 64 handlers from
    // the first message, which add one each. The 64 registered during this message wait again.
    // Index 2 is the first of the later ones, because handlers run in the order of registration.
    EXPECT_EQ(received.size(), 2u + 64u);
    EXPECT_EQ(received[2], "later 2");
}

TEST(Scene, TemplatesBuildObjectTreesByName)
{
    Engine::Application app;
    Engine::LogCapture log;
    // The registry is shared by the whole process, so names left by another test would still be
    // there.
    Engine::Templates::Clear();
    Engine::Templates::Register("Coin", [](Engine::Scene& scene, Engine::Transform* parent) -> GameObject& {
        auto& root = scene.CreateObject("Coin", parent);
        // The marker sits on the child, so finding it from the root further down shows that the
        // factory's whole tree was built.
        scene.CreateObject("Shine", &root.GetTransform()).AddComponent<Marker>();
        return root;
    });
    auto& container = app.GetScene().CreateObject("Pool");
    GameObject* coin = Engine::Templates::Instantiate("Coin", &container.GetTransform());
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->GetTransform().Parent(), &container.GetTransform());
    EXPECT_NE(coin->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(Engine::Templates::Instantiate("Missing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Templates] No template named 'Missing'."));
    // Removes the factory, which would otherwise stay registered after this test.
    Engine::Templates::Clear();
}

TEST(Event, ListenersMayUnsubscribeAndSubscribeWhileInvoked)
{
    Engine::Event<int> event;
    std::vector<int> seen;
    // Declared before the first listener, which captures it by reference. The real token is
    // assigned after that listener is subscribed but before the first Invoke reads it.
    Engine::Event<int>::Token second = 0;
    event.Subscribe([&](int value) {
        seen.push_back(value);
        event.Unsubscribe(second);
        // Runs at each call, so Invoke(1) adds one listener and Invoke(2) adds another. Only the
        // first of them gets a turn, at Invoke(2), and gives 200. Unsubscribing the same token a
        // second time must do no harm.
        event.Subscribe([&](int later) { seen.push_back(later * 100); });
    });
    second = event.Subscribe([&](int value) { seen.push_back(-value); });
    event.Invoke(1);
    event.Invoke(2);
    // The second listener was removed before its turn; the added one waits for the next call.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 200}));
}

} // namespace

namespace
{

// Adds its own frame step when it is built, which lets a test choose the moment of registration by
// choosing when it first asks for the service. The step captures this, so the service has to live
// as long as the application runs frames.
class CountingService final : public Engine::IApplicationService
{
public:
    explicit CountingService(Engine::Application& app)
    {
        app.AddFrameStep(Engine::FrameStage::Routines, [this] { ++Frames; });
    }
    int Frames = 0;
};

TEST(Application, ServicesAreBuiltOnceAndRunTheirFrameSteps)
{
    Engine::Application app;
    auto& service = app.GetService<CountingService>();
    EXPECT_EQ(&app.GetService<CountingService>(), &service);
    app.RunFrames(3);
    EXPECT_EQ(service.Frames, 3);
}

TEST(Application, AServiceFirstUsedInsideAStepRunsItsStepFromTheNextFrame)
{
    Engine::Application app;
    std::vector<std::string> calls;
    CountingService* late = nullptr;
    // The service's constructor adds a step to the very stage that is running.
    app.AddFrameStep(Engine::FrameStage::Routines, [&] {
        calls.push_back("first");
        // Builds the service in the first frame and leaves it alone afterwards, so its step is
        // registered once.
        if (!late)
            late = &app.GetService<CountingService>();
    });
    app.AddFrameStep(Engine::FrameStage::Routines, [&] { calls.push_back("second"); });

    app.RunFrames(1);
    ASSERT_NE(late, nullptr);
    // The step was added while the stage was being walked, so it sits out this frame and then
    // counts the next two.
    EXPECT_EQ(late->Frames, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    app.RunFrames(2);
    EXPECT_EQ(late->Frames, 2);
    // Two steps in each of three frames.
    EXPECT_EQ(calls.size(), 6u);
}

} // namespace

namespace
{

TEST(Application, IdleStepsUseTheTimeBetweenFramesWhileTheyHaveWork)
{
    Engine::Application app;
    int calls = 0;
    // Answers true, true and then false, so it asks for exactly two more passes after the first.
    app.AddIdleStep([&](std::chrono::steady_clock::time_point) { return ++calls < 3; });
    app.AddIdleStep(
        [](std::chrono::steady_clock::time_point) -> bool { throw std::runtime_error("idle failed"); });
    Engine::LogCapture log;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
    app.IdleUntil(deadline);
    EXPECT_EQ(calls, 3) << "steps run again while one of them had work, then the rest is slept";
    EXPECT_GE(std::chrono::steady_clock::now(), deadline);
    // The throwing step is called in each of the three passes. Its exception is logged, does not
    // stop the other step and does not count as work, or the passes would go on past three.
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception, "idle failed"), 3);
}

TEST(Application, AnIdleStepMayAddIdleSteps)
{
    Engine::Application app;
    int added = 0;
    app.AddIdleStep([&](std::chrono::steady_clock::time_point) {
        // The first pass adds the inner step, which runs in that same pass and raises added to 1,
        // so the outer step does not add again. If the inner step had to wait for the second pass,
        // added would still be 0 there, a second copy would be registered and the total would not
        // be 3.
        if (added == 0)
            app.AddIdleStep([&](std::chrono::steady_clock::time_point) { return ++added < 3; });
        return added == 0;
    });
    app.IdleUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
    EXPECT_EQ(added, 3) << "the added step takes part at once, and while it has work";
}

} // namespace
