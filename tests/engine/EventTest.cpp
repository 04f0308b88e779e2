#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

std::vector<std::string> heard;

struct Listener : Component {
    std::string label;
    void OnValue(int v) { heard.push_back(label + std::to_string(v)); }
    void Other(int v) { heard.push_back(label + "other" + std::to_string(v)); }
};

void FreeHandler(int v) { heard.push_back("free" + std::to_string(v)); }

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { heard.clear(); }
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

TEST_F(EventTest, RaisesInSubscriptionOrderAndRemovesByIdentity) {
    event.Invoke(1);  // no subscribers: nothing happens
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    event.Add(&a, &Listener::Other);
    event.Add(&FreeHandler);
    event.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"b2", "a2", "aother2", "free2"}));

    heard.clear();
    event.Remove(&a, &Listener::OnValue);  // the same object with another handler stays
    event.Remove(&FreeHandler);
    event.Remove(&b, &Listener::Other);  // never added: nothing happens
    event.Invoke(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"b3", "aother3"}));
}

TEST_F(EventTest, DestroyedComponentSubscriberIsSkipped) {
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    Object::DestroyImmediate(a.gameObject());
    event.Invoke(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"b4"}));
    EXPECT_EQ(event.subscriberCount(), 1u);
}

}  // namespace
