// LifeCycleTests.cpp
// The order of the engine's calls into components, and failures that escape them.
#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Engine::Application;
using Engine::GameObject;

// Records every life-cycle call with the component's tag.
class Recorder : public Engine::Component
{
public:
    // The list is held by reference and must outlive the component, which still writes to it while
    // it is being destroyed.
    Recorder(std::vector<std::string>& calls, std::string tag) : _calls(calls), _tag(std::move(tag)) {}

    // Set from outside once the component exists, so its first calls, Awake and OnEnable, are
    // already over.
    bool ThrowInUpdate = false;

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void OnDisable() override { Record("OnDisable"); }
    void Start() override { Record("Start"); }
    void Update() override
    {
        Record("Update");
        // The call is recorded before the throw, so a failing update still appears in the list.
        if (ThrowInUpdate)
            throw std::runtime_error("update failed");
    }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Record("Quit"); }

private:
    // Entries read like "a:Awake". Recorders that share one list also show the order of calls
    // between components.
    void Record(const char* call) { _calls.push_back(_tag + ":" + call); }

    std::vector<std::string>& _calls;
    std::string _tag;
};

using Calls = std::vector<std::string>;

// On an active object, AddComponent runs Awake and OnEnable before it returns, while Start waits
// for the first frame. Two frames give one Start and two Updates.
TEST(LifeCycle, ActiveObjectAwakesAtOnceAndStartsBeforeFirstUpdate)
{
    Calls calls; // outlives the application, whose teardown still records
    Application app;
    GameObject& object = app.GetScene().CreateObject("A");
    object.AddComponent<Recorder>(calls, "a");
    EXPECT_EQ(calls, (Calls{"a:Awake", "a:OnEnable"}));

    app.RunFrames(2);
    EXPECT_EQ(calls, (Calls{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}));
}

TEST(LifeCycle, InactiveObjectWaitsUntilActivatedThroughItsParent)
{
    Calls calls; // outlives the application, whose teardown still records
    Application app;
    GameObject& parent = app.GetScene().CreateObject("Parent");
    parent.SetActive(false);
    GameObject& child = app.GetScene().CreateObject("Child", &parent.GetTransform());
    // The child's own flag is on, but its parent is off, so the component is added without waking.
    child.AddComponent<Recorder>(calls, "c");
    app.RunFrames(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());

    // Switching the parent on wakes the child within this call; no frame has to run first.
    parent.SetActive(true);
    EXPECT_EQ(calls, (Calls{"c:Awake", "c:OnEnable"}));
    app.RunFrames(1);
    // Off and on again between two frames gives one OnDisable and one OnEnable, but no second
    // Awake or Start: those come once in a component's life.
    parent.SetActive(false);
    parent.SetActive(true);
    app.RunFrames(1);
    EXPECT_EQ(calls, (Calls{"c:Awake", "c:OnEnable", "c:Start", "c:Update", "c:OnDisable", "c:OnEnable",
                            "c:Update"}));
}

TEST(LifeCycle, DisabledComponentIsAwokenButNotStartedUntilEnabled)
{
    Calls calls; // outlives the application, whose teardown still records
    Application app;
    GameObject& object = app.GetScene().CreateObject("A");
    auto& recorder = object.AddComponent<Recorder>(calls, "a");
    // The component was added enabled, so Awake and OnEnable have already run by now. What the
    // disabling holds back is Start and Update.
    recorder.SetEnabled(false);
    app.RunFrames(1);
    EXPECT_EQ(calls, (Calls{"a:Awake", "a:OnEnable", "a:OnDisable"}));
    recorder.SetEnabled(true);
    app.RunFrames(1);
    // Start and the first Update fall in the same frame, in that order, once the component is
    // enabled.
    EXPECT_EQ(calls.back(), "a:Update");
    EXPECT_EQ(calls[calls.size() - 2], "a:Start");
}

TEST(LifeCycle, DestroyIsDeferredToTheEndOfTheFrameAndReachesChildren)
{
    Calls calls; // outlives the application, whose teardown still records
    Application app;
    auto& scene = app.GetScene();
    GameObject& parent = scene.CreateObject("Parent");
    GameObject& child = scene.CreateObject("Child", &parent.GetTransform());
    parent.AddComponent<Recorder>(calls, "p");
    child.AddComponent<Recorder>(calls, "c");
    // Shows when the child is deleted; the plain reference would dangle by then and could not be
    // asked.
    Engine::WeakRef<GameObject> weakChild(&child);
    app.RunFrames(1);
    // Drops the waking and starting calls, so that the list below holds only what the destroy
    // causes.
    calls.clear();

    scene.Destroy(parent);
    EXPECT_TRUE(calls.empty()) << "nothing happens before the end of the frame";
    EXPECT_TRUE(weakChild);
    app.RunFrames(1);
    // The parent goes before its child, and each object is disabled before it is destroyed.
    EXPECT_EQ(calls, (Calls{"p:OnDisable", "p:OnDestroy", "c:OnDisable", "c:OnDestroy"}));
    EXPECT_FALSE(weakChild);
    EXPECT_EQ(scene.Find("Child"), nullptr);
    EXPECT_TRUE(scene.Roots().empty());
}

class Marker : public Engine::Component
{
};

// Between the destroy and the end of the frame, a destroyed subtree keeps its shape: nothing leaves
// it and nothing joins it, so the end of the frame deletes exactly what was destroyed.
TEST(LifeCycle, ADestroyedSubtreeKeepsItsShapeUntilTheEndOfTheFrame)
{
    // The cases are written down before any object exists, so each change receives its objects
    // through this struct when it runs.
    struct Objects
    {
        GameObject& Parent;
        GameObject& Child;
        GameObject& Other;
    };
    const struct
    {
        const char* Name;
        std::function<void(Objects&)> Change;
        // Whether the change must be turned down with an error. Creating an object or adding a
        // component is accepted without one, but the result goes away with the subtree.
        bool Refused;
    } cases[] = {
        {"its child moves away",
         [](Objects& o) { o.Child.GetTransform().SetParent(&o.Other.GetTransform()); }, true},
        {"its child moves to the root", [](Objects& o) { o.Child.GetTransform().SetParent(nullptr); }, true},
        {"another object moves under it",
         [](Objects& o) { o.Other.GetTransform().SetParent(&o.Child.GetTransform()); }, true},
        {"an object is created under it",
         [](Objects& o) {
             // The new object hangs two levels below the destroyed parent, so the end of the frame
             // has to reach beyond the objects that were there at the time of the destroy.
             o.Parent.GetScene().CreateObject("Late", &o.Child.GetTransform()).AddComponent<Marker>();
         },
         false},
        {"a component is added to it", [](Objects& o) { o.Child.AddComponent<Marker>(); }, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Each case gets its own application, so nothing a case leaves behind can reach the next.
        Application app;
        Engine::LogCapture log;
        auto& scene = app.GetScene();
        Objects objects{scene.CreateObject("Parent"), scene.CreateObject("Child"),
                        scene.CreateObject("Other")};
        objects.Child.GetTransform().SetParent(&objects.Parent.GetTransform());
        Engine::WeakRef<GameObject> child(&objects.Child);
        scene.Destroy(objects.Parent);

        c.Change(objects);
        app.RunFrames(1);
        EXPECT_FALSE(child);
        // These checks hold for every case, refused or not. If the first move went through, the
        // other object would gain a child that is about to be deleted; if the third did, it would
        // gain a parent and be deleted with it.
        EXPECT_EQ(objects.Other.GetTransform().ChildCount(), 0u);
        EXPECT_EQ(objects.Other.GetTransform().Parent(), nullptr);
        EXPECT_EQ(scene.Roots().size(), 1u) << "only the other object is left";
        EXPECT_TRUE(scene.FindObjectsOfType<Marker>(true).empty());
        // Compared with the flag rather than just expected, so an error logged for an accepted
        // change fails the test as well.
        EXPECT_EQ(log.Contains(Engine::LogLevel::Error,
                               "[Transform] A destroyed object neither moves nor takes children."),
                  c.Refused);
        app.RunFrames(1); // a second frame reads whatever the first one left behind
    }
}

TEST(LifeCycle, ObjectDestroyedMidFrameGetsNoFurtherUpdates)
{
    Calls calls; // outlives the application, whose teardown still records
    Application app;
    auto& scene = app.GetScene();
    GameObject& first = scene.CreateObject("First");
    GameObject& second = scene.CreateObject("Second");

    // The first object's update destroys the second before the second's update runs.
    class Destroyer : public Engine::Component
    {
    public:
        explicit Destroyer(GameObject& target) : _target(target) {}
        void Update() override { GetScene().Destroy(_target); }
        GameObject& _target;
    };
    // The destroyer sits on the object created first, whose update comes first.
    first.AddComponent<Destroyer>(second);
    second.AddComponent<Recorder>(calls, "s");
    app.RunFrames(1);
    // The second object still starts in this frame, but "s:Update" is absent; OnDisable and
    // OnDestroy follow when the frame ends.
    EXPECT_EQ(calls, (Calls{"s:Awake", "s:OnEnable", "s:Start", "s:OnDisable", "s:OnDestroy"}));
}

TEST(LifeCycle, FailureInUpdateIsLoggedAndOthersStillUpdate)
{
    Calls calls;
    Application app;
    Engine::LogCapture log;
    auto& failing = app.GetScene().CreateObject("A").AddComponent<Recorder>(calls, "a");
    failing.ThrowInUpdate = true;
    // Comes after the failing component, so its updates prove that the exception did not end the
    // round.
    app.GetScene().CreateObject("B").AddComponent<Recorder>(calls, "b");
    app.RunFrames(2);
    // One entry for each frame: a component that threw is not switched off but updated again in
    // the next frame.
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception, "update failed"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "b:Update"), 2);
}

TEST(LifeCycle, PauseAndQuitReachEveryComponentThenSaveOnce)
{
    Calls calls; // outlives the application, whose teardown still records
    Application app;
    app.GetScene().CreateObject("A").AddComponent<Recorder>(calls, "a");
    app.GetScene().CreateObject("B").AddComponent<Recorder>(calls, "b");
    // The handler writes to the same list as the components, which shows that saving comes after
    // all of them have been told.
    app.SetSaveHandler([&] { calls.push_back("save"); });
    calls.clear();

    app.Pause(true);
    // Resuming tells the components but does not save; only the pause and the quit add a "save".
    app.Pause(false);
    app.RequestQuit();
    EXPECT_TRUE(app.QuitRequested());
    app.Quit();
    // Quitting again has no effect: the list holds one Quit for each component and one last save.
    app.Quit();
    EXPECT_EQ(calls,
              (Calls{"a:Pause", "b:Pause", "save", "a:Resume", "b:Resume", "a:Quit", "b:Quit", "save"}));
}

} // namespace

namespace
{

// A component that never woke has set nothing up that pause or quit could save or release.
TEST(LifeCycle, PauseAndQuitReachOnlyComponentsThatWoke)
{
    Calls calls; // outlives the application, whose teardown still records
    Application app;
    GameObject& asleep = app.GetScene().CreateObject("Asleep");
    // Switched off before the component is added, so the component never wakes.
    asleep.SetActive(false);
    asleep.AddComponent<Recorder>(calls, "asleep");
    GameObject& parked = app.GetScene().CreateObject("Parked");
    parked.AddComponent<Recorder>(calls, "parked");
    // Woken first and switched off afterwards. Being inactive does not spare it: having woken is
    // what decides whether pause and quit reach it.
    parked.SetActive(false);
    calls.clear();

    app.Pause(true);
    app.Quit();
    EXPECT_EQ(calls, (Calls{"parked:Pause", "parked:Quit"}));
}

} // namespace
