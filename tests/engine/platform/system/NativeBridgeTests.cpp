// NativeBridgeTests.cpp
// Native objects by class name and native messages delivered to scene objects between frames.
#include "engine/platform/NativeMessages.h"
#include "engine/platform/NativeObjects.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{

constexpr const char* StandInClass = "test.native.Recorder";

struct RecordedCall
{
    std::string method;
    std::vector<std::string> arguments;
    // Lets EXPECT_EQ compare whole vectors of calls, so order, method names and arguments are
    // checked together.
    bool operator==(const RecordedCall&) const = default;
};

// A stand-in that remembers every call it gets, as a native plug-in would receive them.
class RecordingStandIn final : public Engine::NativeObject
{
public:
    RecordingStandIn(const std::string& className, std::vector<RecordedCall>& calls)
        : NativeObject(className), _calls(calls)
    {
    }

protected:
    void Invoke(const std::string& method, const std::vector<std::string>& arguments) override
    {
        // Throws before the call is recorded, so a failing call leaves no trace in the vector.
        if (method == "Fail")
            throw std::runtime_error("native failure");
        _calls.push_back({method, arguments});
    }

private:
    // Belongs to the fixture. The objects are locals of the test bodies, so they are gone before
    // the vector is.
    std::vector<RecordedCall>& _calls;
};

class Receiver final : public Engine::Component
{
public:
    std::vector<std::string> received;

protected:
    void Awake() override
    {
        // The handler captures this component, and the name given here must match the method name
        // passed to Post exactly.
        RegisterMessage("OnRewardedLoaded",
                        [this](const std::string& argument) { received.push_back(argument); });
    }
};

class NativeBridgeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The factory captures the fixture, so TearDown has to take it back before the next test
        // builds a fixture of its own.
        Engine::NativeObjects::RegisterStandIn(StandInClass, [this](const std::string& className) {
            return std::make_unique<RecordingStandIn>(className, calls);
        });
    }
    void TearDown() override { Engine::NativeObjects::UnregisterStandIn(StandInClass); }

    std::vector<RecordedCall> calls;
};

TEST_F(NativeBridgeTest, AStandInCreatedByClassNameReceivesCallsWithTheirArguments)
{
    auto object = Engine::NativeObjects::Create(StandInClass);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->ClassName(), StandInClass);
    object->Call("ShowInterstitial");
    object->Call("ForwardDeferredAppLink", {"https%3a%2f%2f127.0.0.1"});
    object->Call("SetFirebaseUserProperty", {"level", "12"});
    EXPECT_EQ(calls, (std::vector<RecordedCall>{{"ShowInterstitial", {}},
                                                {"ForwardDeferredAppLink", {"https%3a%2f%2f127.0.0.1"}},
                                                {"SetFirebaseUserProperty", {"level", "12"}}}));
}

TEST_F(NativeBridgeTest, RefusesUnknownClassesTooManyArgumentsAndContainsFailures)
{
    Engine::LogCapture log;
    EXPECT_EQ(Engine::NativeObjects::Create("no.such.Class"), nullptr);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning, "[NativeObjects] No native class named 'no.such.Class'"));

    auto object = Engine::NativeObjects::Create(StandInClass);
    // One argument over the limit of two: the call is refused before Invoke, which is why nothing
    // is recorded.
    object->Call("Three", {"a", "b", "c"});
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.Contains(
        Engine::LogLevel::Error,
        "[NativeObject] test.native.Recorder.Three was called with 3 arguments; at most two are allowed."));
    // Reaches Invoke, which throws. The test can go on to the next line because Call logs the
    // exception instead of passing it to the caller.
    object->Call("Fail");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Exception, "native failure"));
}

TEST_F(NativeBridgeTest, AMessageReachesItsHandlerOnTheNextFrame)
{
    Engine::Application application;
    auto object = Engine::NativeObjects::Create(StandInClass); // brings the message pump
    auto& receiver = application.GetScene().CreateObject("AdManager").AddComponent<Receiver>();

    // Posts from a second thread, as native callbacks may. The join before the next Post fixes the
    // order, so "first" must arrive ahead of "second".
    std::thread native([] { Engine::NativeMessages::Post("AdManager", "OnRewardedLoaded", "first"); });
    native.join();
    Engine::NativeMessages::Post("AdManager", "OnRewardedLoaded", "second");
    EXPECT_TRUE(receiver.received.empty()); // never inside the native call
    application.RunFrames(1);
    EXPECT_EQ(receiver.received, (std::vector<std::string>{"first", "second"}));
    // A further frame without new messages delivers nothing again: the size stays at 2.
    application.RunFrames(1);
    EXPECT_EQ(receiver.received.size(), 2u);
}

TEST_F(NativeBridgeTest, MessagesToUnknownObjectsOrMethodsAreLoggedAndIgnored)
{
    Engine::Application application;
    // No native object is created in this test, so the message service is requested directly.
    application.GetService<Engine::NativeMessages>();
    auto& receiver = application.GetScene().CreateObject("AdManager").AddComponent<Receiver>();
    Engine::LogCapture log;
    Engine::NativeMessages::Post("Nobody", "OnRewardedLoaded", "");
    Engine::NativeMessages::Post("AdManager", "OnUnknown", "");
    // Queued behind two messages that cannot be delivered, to show that they do not hold up the
    // rest of the queue.
    Engine::NativeMessages::Post("AdManager", "OnRewardedLoaded", "after");
    application.RunFrames(1);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning,
                     "[SendMessage] No active object named 'Nobody' for message 'OnRewardedLoaded'."));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "[SendMessage] Object 'AdManager' has no handler for message 'OnUnknown'."));
    EXPECT_EQ(receiver.received, std::vector<std::string>{"after"});
}

} // namespace
