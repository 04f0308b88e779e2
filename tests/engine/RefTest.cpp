/*
 * Checks when a Ref stops resolving: after a deferred destroy has run, after the target's slot is
 * taken by another object, and after the target's whole world is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

class Marker : public Component {};

TEST(RefTest, ReadsAbsentOnlyOnceTheTargetIsFreed) {
    World world;
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", parent);
    Marker& marker = child.AddComponent<Marker>();
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Marker> markerRef(marker);

    // Only the parent is destroyed, and only at the next Step, so the child and its component have
    // to go with it.
    Object::Destroy(parent);
    EXPECT_TRUE(parentRef && childRef && markerRef) << "before the deferred destroy runs";
    world.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "after its parent was destroyed";
    EXPECT_FALSE(markerRef) << "a component of a destroyed child";
}

TEST(RefTest, StaysAbsentWhenTheSlotIsReused) {
    World world;
    GameObject* first = &GameObject::Create("first");
    // Copied now because first dangles after DestroyImmediate.
    ObjectId oldId = first->id();
    Ref<GameObject> ref(first);
    Object::DestroyImmediate(*first);

    GameObject* reused = nullptr;
    // Allows a few creations before the freed slot comes up again; without a reuse the checks
    // below would prove nothing.
    for (int i = 0; i < 4 && !reused; ++i) {
        GameObject& candidate = GameObject::Create("again");
        if (candidate.id().slot == oldId.slot) reused = &candidate;
    }
    ASSERT_NE(reused, nullptr) << "the freed slot is taken again";
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST(RefTest, StaleRefFromAnEarlierWorldIsAbsent) {
    Ref<GameObject> ref;
    {
        World world;
        ref = &GameObject::Create("old");
    }
    World next;
    // Gives the stale ref a live object it could wrongly resolve to.
    GameObject::Create("new");
    EXPECT_FALSE(ref);
}

}  // namespace
