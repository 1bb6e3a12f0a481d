// JniBridgeTests.cpp
// The Android bridge against a real JVM: class lookup, calls by name and messages back, from any thread.
#include "engine/platform/android/JniBridge.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/platform/NativeObject.h"
#include "engine/platform/NativeObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Engine::LogLevel;

// Drives a Java plug-in object inside a real JVM and checks what comes back to the scene as
// messages. The JVM is started and the class registered once for the whole suite, while each test
// gets its own Application whose three objects carry Probe components writing to one shared list.
// Calls go out by method name through the object that NativeObjects::Create returns, and replies
// wait until RunFrames delivers them, so a test runs a frame before it reads the list. Failures in
// Java are looked for in the captured log.
constexpr const char* PlugInClass = "talvenora.vantorel.android.VantorelManager";

// Records every message that reaches its object, as "object.method(argument)".
class Probe final : public Engine::Component
{
public:
    Probe(std::vector<std::string>& received, std::vector<std::string> methods)
        : _received(received), _methods(std::move(methods))
    {
    }

protected:
    void Awake() override
    {
        // Each handler keeps its own copy of the method name, because it runs in a later frame,
        // when the loop variable is gone.
        for (const std::string& method : _methods)
            RegisterMessage(method, [this, method](const std::string& argument) {
                _received.push_back(GetGameObject().Name() + "." + method + "(" + argument + ")");
            });
    }

private:
    // A reference, so that the probes on different objects fill one list and the order across
    // objects can be compared.
    std::vector<std::string>& _received;
    std::vector<std::string> _methods;
};

class JniBridge : public testing::Test
{
protected:
    // A process can start one JVM only, so every test shares it.
    static void SetUpTestSuite()
    {
        // JavaVMOption takes a non-const char pointer, hence the named string; it has to live
        // until JNI_CreateJavaVM has returned.
        std::string classPath = "-Djava.class.path=" WORDFRAME_JNI_CLASSES;
        JavaVMOption option{classPath.data(), nullptr};
        // The last field tells the JVM not to ignore options it does not recognize: it refuses to
        // start instead.
        JavaVMInitArgs args{JNI_VERSION_1_6, 1, &option, JNI_FALSE};
        JNIEnv* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args), JNI_OK);
        ASSERT_TRUE(Engine::JniBridge::Initialize(vm));
        Engine::JniBridge::RegisterClass(PlugInClass);
    }

    void SetUp() override
    {
        Engine::Scene& scene = application.GetScene();
        scene.CreateObject("Probe").AddComponent<Probe>(
            received, std::vector<std::string>{"Interstitial", "Link", "Property"});
        scene.CreateObject("AdManager")
            .AddComponent<Probe>(received,
                                 std::vector<std::string>{"OnRewardedCompleted", "OnRewardedClosed"});
        scene.CreateObject("VantorelManager")
            .AddComponent<Probe>(received, std::vector<std::string>{"ShowGDPRConsent"});
    }

    // Static because SetUpTestSuite runs before a fixture object exists.
    static inline JavaVM* vm = nullptr;
    Engine::Application application;
    std::vector<std::string> received;
};

TEST_F(JniBridge, TheClassIsFoundByItsDottedNameAndItsMethodsAreCalledByName)
{
    // Creating the object is enough to make Java send ShowGDPRConsent, which is why that message
    // leads the expected list below.
    const auto plugIn = Engine::NativeObjects::Create(PlugInClass);
    ASSERT_NE(plugIn, nullptr);
    plugIn->Call("ShowInterstitial");
    // The escapes and the plus sign must come back exactly as sent: nothing on the way may decode
    // them.
    plugIn->Call("ForwardDeferredAppLink", {"https%3a%2f%2fx.example%2fa+b"});
    // The bytes are UTF-8 for "été", so this checks text outside ASCII in both directions; Java
    // joins the two arguments as "level=été".
    plugIn->Call("SetFirebaseUserProperty", {"level", "\xC3\xA9t\xC3\xA9"});
    EXPECT_TRUE(received.empty()); // messages wait for the main thread's next frame
    application.RunFrames(1);
    EXPECT_EQ(received, (std::vector<std::string>{"VantorelManager.ShowGDPRConsent()", "Probe.Interstitial()",
                                                  "Probe.Link(https%3a%2f%2fx.example%2fa+b)",
                                                  "Probe.Property(level=\xC3\xA9t\xC3\xA9)"}));
}

TEST_F(JniBridge, MessagesPostedFromAJavaThreadArriveInOrderOnTheMainThread)
{
    const auto plugIn = Engine::NativeObjects::Create(PlugInClass);
    ASSERT_NE(plugIn, nullptr);
    // This frame delivers the consent message caused by creation, so that clearing the list leaves
    // room for the rewarded messages alone.
    application.RunFrames(1);
    received.clear();
    plugIn->Call("ShowRewarded");
    application.RunFrames(1);
    EXPECT_EQ(received,
              (std::vector<std::string>{"AdManager.OnRewardedCompleted()", "AdManager.OnRewardedClosed()"}));
}

TEST_F(JniBridge, MissingClassesMethodsAndJavaFailuresAreLoggedAndEndOnlyTheCall)
{
    Engine::LogCapture log;
    // Registering a name does not vouch for the class: Create still returns null and logs the full
    // dotted name.
    Engine::JniBridge::RegisterClass("talvenora.vantorel.android.Missing");
    EXPECT_EQ(Engine::NativeObjects::Create("talvenora.vantorel.android.Missing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[JniBridge] Java failed: talvenora.vantorel.android.Missing"));

    const auto plugIn = Engine::NativeObjects::Create(PlugInClass);
    ASSERT_NE(plugIn, nullptr);
    plugIn->Call("NoSuchMethod");
    plugIn->Call("ShowInterstitial", {"unexpected argument"}); // no such signature
    plugIn->Call("Fail");
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[JniBridge] Java failed: " + std::string(PlugInClass) + ".NoSuchMethod"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[JniBridge] Java failed: " + std::string(PlugInClass) + ".ShowInterstitial"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[JniBridge] Java failed: " + std::string(PlugInClass) + ".Fail"));

    // A Java exception left pending would spoil the next JNI call, so this success shows that the
    // three failures above were cleared.
    plugIn->Call("ShowInterstitial"); // the object still works
    application.RunFrames(1);
    // One interstitial only: the earlier call with an unexpected argument reached no Java method
    // and sent nothing.
    EXPECT_EQ(received,
              (std::vector<std::string>{"VantorelManager.ShowGDPRConsent()", "Probe.Interstitial()"}));
}

} // namespace
