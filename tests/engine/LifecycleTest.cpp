/*
 * Steps a World by hand and compares the callbacks it makes on components with exact expected
 * sequences. The test components push a string into one shared list from their callbacks. A test
 * changes something, steps the world, then takes the list, which also empties it, so the next
 * comparison starts from that point. Order within the list is the thing under test: a callback
 * that is missing, repeated or out of place fails the comparison.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/UiVersion.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// A global because AddComponent builds a component from its type alone, which leaves no way to
// hand it the fixture. It outlives a test, so SetUp clears it.
std::vector<std::string> calls;

class Recorder : public Component {
public:
    // Awake and OnEnable on an active object run inside AddComponent, before a caller can assign
    // another label, so they log this default.
    std::string label = "r";

protected:
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override { calls.push_back(label + (paused ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { calls.push_back(label + ".Quit"); }
};

// Update declared every way a game class may: the frame must call each.
class InheritsUpdate : public Recorder {};
// The access level belongs to the override. A virtual call made through the base class reaches it
// whether it is public, protected or private.
class PublicUpdate : public Component {
public:
    void Update() override { calls.push_back("public.Update"); }
};
class PrivateUpdate : public Component {
    void Update() override { calls.push_back("private.Update"); }
};
// Logs its Start but has no Update of its own, so it must add nothing to the list of an ordinary
// frame.
class NoUpdate : public Component {
protected:
    void Start() override { calls.push_back("none.Start"); }
};

// Follows only the UI and the pointer; the changer moves the UI from an every-frame Update when asked.
class Follower : public Component {
public:
    // Belongs to the type, not to an instance, so a clone has it without any field being copied.
    static constexpr UpdateRate kUpdateRate = UpdateRate::OnUiOrPointerMove;
    void Update() override { calls.push_back("follower.Update"); }
};
class UiChanger : public Component {
public:
    bool changeNext = false;
    void Update() override {
        // The exchange clears the request while reading it, so one request gives one UI change
        // although this Update runs in every frame.
        if (std::exchange(changeNext, false)) UiVersion::Changed();
    }
};

// The label is assigned after AddComponent returns. Where Awake is deferred, in a scene being
// built or on an inactive object, Awake already sees the new label; otherwise it logs "r".
Recorder& AddRecorder(GameObject& object, std::string label) {
    auto& recorder = object.AddComponent<Recorder>();
    recorder.label = std::move(label);
    return recorder;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    // Hands over the calls so far and leaves an empty list, so a bare Take() serves to discard
    // setup noise.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    // Declared before the world and so destroyed after it: the capture is still in place while the
    // world is torn down.
    testing_support::LogCapture log;
    World world;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, RuntimeComponentRunsTheDocumentedOrder) {
    GameObject& object = GameObject::Create("o");
    Recorder& recorder = AddRecorder(object, "r");  // Awake and OnEnable already ran, under label "r"
    EXPECT_EQ(Take(), (Calls{"r.Awake", "r.OnEnable"}));

    world.Step();
    world.Step();
    // Start comes once, ahead of the first Update; the second step adds just an Update.
    EXPECT_EQ(Take(), (Calls{"r.Start", "r.Update", "r.Update"}));

    recorder.SetEnabled(false);
    world.Step();
    recorder.SetEnabled(true);
    // The step taken while disabled leaves no Update between the two calls, and enabling again
    // does not repeat Awake.
    EXPECT_EQ(Take(), (Calls{"r.OnDisable", "r.OnEnable"}));

    world.SetPaused(true);
    world.SetPaused(false);
    world.Quit();
    EXPECT_EQ(Take(), (Calls{"r.Pause", "r.Resume", "r.Quit"}));

    Object::Destroy(object);
    EXPECT_TRUE(Take().empty()) << "Destroy only queues";
    world.Step();
    // The queued destruction is carried out after the frame's updates, so the component gets one
    // last Update before OnDisable and OnDestroy.
    EXPECT_EQ(Take(), (Calls{"r.Update", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, SceneObjectsAwakeOnlyAfterTheWholeSceneIsBuilt) {
    SceneManager::Register("s", 0, [] {
        GameObject& a = GameObject::Create("a");
        AddRecorder(a, "a");
        calls.push_back("built a");
        GameObject& b = GameObject::Create("b", a);
        AddRecorder(b, "b");
        calls.push_back("built b");
    });
    SceneManager::LoadScene("s");
    // Both "built" lines come before the first Awake, and the parent is awoken and enabled before
    // its child. The labels are "a" and "b", not "r", because Awake waited until they were set.
    EXPECT_EQ(Take(), (Calls{"built a", "built b", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivationAndDeactivationDisables) {
    GameObject& parent = GameObject::Create("parent");
    // Must come before the component is added, or its Awake would run at once.
    parent.SetActive(false);
    GameObject& child = GameObject::Create("child", parent);
    AddRecorder(child, "c");
    world.Step();
    EXPECT_TRUE(Take().empty());

    parent.SetActive(true);
    world.Step();
    // The whole delayed sequence appears with label "c", which was set long before activation.
    EXPECT_EQ(Take(), (Calls{"c.Awake", "c.OnEnable", "c.Start", "c.Update"}));

    parent.SetActive(false);
    world.Step();
    EXPECT_EQ(Take(), (Calls{"c.OnDisable"}));
    // Activity in the hierarchy depends on the ancestors, while the child's own flag was not
    // touched by switching off the parent.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
}

TEST_F(LifecycleTest, EveryUpdateOfItsOwnRunsHoweverItIsDeclaredAndInClones) {
    GameObject& object = GameObject::Create("o");
    object.AddComponent<NoUpdate>();
    object.AddComponent<InheritsUpdate>().label = "inherited";
    object.AddComponent<PublicUpdate>();
    object.AddComponent<PrivateUpdate>();
    world.Step();
    // Drops the first frame, which holds the Start calls, so the next one shows updates alone.
    Take();
    world.Step();
    const Calls eachFrame{"inherited.Update", "public.Update", "private.Update"};
    EXPECT_EQ(Take(), eachFrame);

    Object::Instantiate(object);  // the label is not a reflected field: the clone's is "r"
    Take();
    world.Step();
    // Both Starts belong to the clone and precede even the original's updates. Then come the
    // original's three updates and the clone's three, each in the order the components were added.
    EXPECT_EQ(Take(), (Calls{"none.Start", "r.Start", "inherited.Update", "public.Update", "private.Update",
                             "r.Update", "public.Update", "private.Update"}))
        << "the clone starts, then both update";
}

TEST_F(LifecycleTest, AnUpdateThatFollowsTheUiRunsAfterTheUiOrThePointerMovedOrWithAFingerDown) {
    GameObject& object = GameObject::Create("o");
    object.AddComponent<Follower>();
    auto& changer = object.AddComponent<UiChanger>();  // after the follower: it sees the change a frame late
    Input::State& input = world.input();
    const Calls ran{"follower.Update"}, rested{};
    struct Case {
        const char* what;
        std::function<void()> move;
        std::vector<Calls> frames;
    };
    // The cases share one world and run in this order, so each starts from the state the one
    // before left. The finger put down in the fourth case is still down when the fifth lifts it,
    // which is why that case runs twice before resting.
    const Case cases[] = {
        {"the first frames", [] {}, {ran, rested}},
        {"the UI changed between frames", [] { UiVersion::Changed(); }, {ran, rested}},
        {"the pointer moved", [&] { input.InjectPointerMove({5, 5}); }, {ran, rested}},
        {"a finger down, held and lifted", [&] { input.InjectTouchDown(0, {5, 5}); }, {ran, ran, ran}},
        {"the finger gone", [&] { input.InjectTouchUp(0, {5, 5}); }, {ran, ran, rested}},
        {"the UI changed by a later Update", [&] { changer.changeNext = true; }, {rested, ran, rested}},
        {"the same in a frame that ran it",
         [&] {
             // The pointer makes the follower run in frame 1, and the changer moves the UI later
             // in that same frame. Frame 2 must therefore run too: having just run must not
             // swallow a change made afterwards.
             input.InjectPointerMove({6, 6});
             changer.changeNext = true;
         },
         {ran, ran, rested}},
    };
    for (const Case& c : cases) {
        c.move();
        for (size_t frame = 0; frame < c.frames.size(); ++frame) {
            world.Step();
            EXPECT_EQ(Take(), c.frames[frame]) << c.what << ", frame " << frame + 1;
        }
    }

    Object::Instantiate(object);
    // Uses up the clone's first frame, in which a new follower runs in any case. If the clone had
    // lost its rate, it would show up in the next frame.
    world.Step();
    Take();
    world.Step();
    EXPECT_EQ(Take(), rested) << "a clone keeps the rate";
}

TEST_F(LifecycleTest, ComponentAloneCanBeDestroyedAndImmediateDestroyIsImmediate) {
    GameObject& object = GameObject::Create("o");
    Recorder& first = AddRecorder(object, "1");
    AddRecorder(object, "2");
    Take();

    Object::Destroy(first);
    world.Step();
    // Destroying a component leaves its object and the sibling component in place.
    EXPECT_EQ(object.GetComponents<Recorder>().size(), 1u);
    Take();

    Object::DestroyImmediate(object);
    // No step lies between the call and this check, and "1" is absent because it was already gone.
    EXPECT_EQ(Take(), (Calls{"2.OnDisable", "2.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("o"), nullptr);
}

TEST_F(LifecycleTest, NeverAwokenComponentGetsNoOnDestroy) {
    GameObject& object = GameObject::Create("o");
    // With the object inactive, Awake has not run by the time of destruction, so there is nothing
    // for OnDisable or OnDestroy to undo.
    object.SetActive(false);
    AddRecorder(object, "r");
    Object::DestroyImmediate(object);
    EXPECT_TRUE(Take().empty());
}

}  // namespace
