/*
 * Exercises both ways of subscribing to an event. Add leaves a subscription in place until the
 * event is cleared or the subscribing component is destroyed, while Connect returns a handle that
 * ends it when disconnected or destroyed. Handlers append their label and the raised value to one
 * shared list, so a single comparison shows who was called, with what and in which order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Global because FreeHandler has no object to write through; SetUp empties it so that no test sees
// another's entries.
std::vector<std::string> heard;

struct Listener : Component {
    std::string label;
    void OnValue(int v) { heard.push_back(label + std::to_string(v)); }
    void Other(int v) { heard.push_back(label + "other" + std::to_string(v)); }
};

// Not an engine object: nothing tells the event when it is gone.
struct Plain {
    void OnValue(int v) { heard.push_back("plain" + std::to_string(v)); }
};

void FreeHandler(int v) { heard.push_back("free" + std::to_string(v)); }

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { heard.clear(); }
    // Members are built in declaration order, so the world must stay above the listeners, whose
    // game objects are created through static calls.
    World world;
    Listener& a = MakeListener("a");
    Listener& b = MakeListener("b");
    Event<int> event;

    static Listener& MakeListener(const char* label) {
        auto& listener = GameObject::Create(label).AddComponent<Listener>();
        listener.label = label;
        return listener;
    }
};

TEST_F(EventTest, RaisesMembersFunctionsAndLambdasInSubscriptionOrder) {
    event.Invoke(1);  // no subscribers: nothing happens
    Plain plain;
    // b subscribes before a although a was created first, so the expected order can only come from
    // subscribing.
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    event.Add(&a, &Listener::Other);
    event.Add(&FreeHandler);
    event.Add(&plain, &Plain::OnValue);
    event.Add([](int v) { heard.push_back("lambda" + std::to_string(v)); });
    event.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"b2", "a2", "aother2", "free2", "plain2", "lambda2"}));
}

TEST_F(EventTest, DestroyedComponentSubscriberIsSkippedAndDropped) {
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    // Destroying the game object takes component a with it, so the reference a must not be used
    // from here on.
    Object::DestroyImmediate(a.gameObject());
    event.Invoke(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"b4"}));
    EXPECT_EQ(event.subscriberCount(), 1u);
}

TEST_F(EventTest, FreeHandlerAddedByASceneOutlivesItsObjects) {
    // Static so that the captureless scene builder can reach it and it survives the scene change.
    // Clear covers the test being repeated in one process.
    static Event<int> shared;
    shared.Clear();
    SceneManager::Register("first", 0, [] {
        auto& listener = MakeListener("scene");
        shared.Add(&listener, &Listener::OnValue);
        shared.Add(&FreeHandler);
    });
    SceneManager::Register("second", 1, [] {});
    SceneManager::LoadScene("first");
    shared.Invoke(1);
    SceneManager::LoadScene("second");
    shared.Invoke(2);
    // Value 1 reaches both handlers. Loading "second" destroys the listener made by "first", so
    // value 2 reaches only the free function.
    EXPECT_EQ(heard, (std::vector<std::string>{"scene1", "free1", "free2"}));
}

TEST_F(EventTest, ConnectionSubscribesForAsLongAsItIsKept) {
    Plain plain;
    // plain is declared before its connection, so the connection is destroyed first and the event
    // is not left pointing at a dead object.
    Connection kept = event.Connect(&plain, &Plain::OnValue);
    Connection ended = event.Connect([](int v) { heard.push_back("ended" + std::to_string(v)); });
    {
        Connection scoped = event.Connect(&a, &Listener::OnValue);
        Connection moved = event.Connect(&FreeHandler);
        Connection holder = std::move(moved);  // the move, not the moved-from handle, ends it
        event.Invoke(1);
    }
    ended.Disconnect();
    event.Invoke(2);
    // The inner block ended a1's and free1's subscriptions and Disconnect ended the lambda's, so
    // value 2 finds only plain.
    EXPECT_EQ(heard, (std::vector<std::string>{"plain1", "ended1", "a1", "free1", "plain2"}));
    EXPECT_EQ(event.subscriberCount(), 1u);
}

TEST_F(EventTest, ConnectionMayOutliveItsEvent) {
    Connection outliving;
    {
        Event<int> shortLived;
        outliving = shortLived.Connect(&FreeHandler);
    }
    outliving.Disconnect();  // nothing left to remove, and nothing touched
    SUCCEED();
}

TEST_F(EventTest, SubscribersChangedWhileRaisingTakeEffectFromTheNextRaise) {
    Connection late;
    // self is captured by reference and is assigned by the time Invoke runs the lambda, which then
    // ends its own subscription and adds another in the middle of the raise.
    Connection self = event.Connect([&](int v) {
        heard.push_back("self" + std::to_string(v));
        self.Disconnect();
        late = event.Connect([](int w) { heard.push_back("late" + std::to_string(w)); });
    });
    event.Add(&a, &Listener::OnValue);
    event.Invoke(1);
    event.Invoke(2);
    // Raise 1 calls self and a, but not late, which was added during it. Raise 2 calls a and then
    // late, since self is gone.
    EXPECT_EQ(heard, (std::vector<std::string>{"self1", "a1", "a2", "late2"}));
}

}  // namespace
