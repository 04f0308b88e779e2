/*
 * Exercises cloning of template objects. Instantiate copies a template's whole tree along with the
 * component fields listed in reflect; references into that tree are redirected to the copy, and
 * references to outside objects are kept. Templates themselves are hidden from searches, get no
 * Awake, and are removed together with the scene that made them.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Linker : public Component {
public:
    Ref<GameObject> target;
    Ref<Component> component;
    std::vector<Ref<GameObject>> list;
    int count = 0;
    std::string text;
    // Starts at -1 so that an Awake that never ran differs from one that saw a count of 0. It is
    // not listed in reflect, so a copy's value comes from its own Awake.
    int awakeSeen = -1;

    void reflect(FieldVisitor& v) override {
        v.Field("target", target);
        v.Field("component", component);
        v.Field("list", list);
        v.Field("count", count);
        v.Field("text", text);
    }

protected:
    // Keeps the count as it was at the moment of the call, which shows whether the fields had been
    // filled in by then.
    void Awake() override { awakeSeen = count; }
};

class Other : public Component {};

struct CloneFixture : ::testing::Test {
    // The order of these members matters: the world comes first, and each initialiser below uses
    // objects declared above it, such as tpl for child and child for grandchild.
    World world;
    GameObject& outside = GameObject::Create("outside");
    GameObject& tpl = GameObject::CreateTemplate("Item");
    GameObject& child = GameObject::Create("child", tpl);
    GameObject& grandchild = GameObject::Create("grandchild", child);
    Other& grandchildComponent = grandchild.AddComponent<Other>();
    Linker& linker = tpl.AddComponent<Linker>();
};

TEST_F(CloneFixture, ReferencesIntoTheTemplateFollowTheCopy) {
    struct Case {
        const char* name;
        // Points one field of the template's Linker at something; expected then finds, from the
        // finished copy, the object that field should refer to.
        std::function<void(Linker&)> aim;
        std::function<Object*(GameObject& copy)> expected;
    };
    const std::vector<Case> cases = {
        {"self", [&](Linker& l) { l.target = &tpl; }, [](GameObject& c) { return &c; }},
        {"child", [&](Linker& l) { l.target = &child; }, [](GameObject& c) { return c.FindChild("child"); }},
        {"grandchild's component", [&](Linker& l) { l.component = &grandchildComponent; },
         [](GameObject& c) { return c.FindChild("child/grandchild")->GetComponent<Other>(); }},
        {"outside object", [&](Linker& l) { l.target = &outside; }, [&](GameObject&) { return &outside; }},
        {"empty", [](Linker&) {}, [](GameObject&) -> Object* { return nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share the one template Linker, so both fields are cleared to keep the previous
        // case's reference from being copied again.
        linker.target = nullptr;
        linker.component = nullptr;
        c.aim(linker);
        GameObject& copy = Object::Instantiate(tpl);
        Linker& copied = *copy.GetComponent<Linker>();
        // A case sets at most one of the two fields, so the one that is set is compared; with
        // neither set this gives null, as the "empty" case expects.
        Object* got = copied.target ? static_cast<Object*>(copied.target.get()) : copied.component.get();
        EXPECT_EQ(got, c.expected(copy));
    }
}

TEST_F(CloneFixture, FieldsAndListsAreCopiedBeforeAwake) {
    linker.count = 7;
    linker.text = "слово";
    linker.list = {&child, &outside};
    GameObject& parent = GameObject::Create("parent");
    // Given a component, Instantiate clones the whole game object it sits on, children included,
    // and returns the copy's matching component.
    Linker& copied = Object::Instantiate(linker, parent);

    EXPECT_EQ(copied.awakeSeen, 7) << "Awake sees the copied fields";
    EXPECT_EQ(copied.text, "слово");
    ASSERT_EQ(copied.list.size(), 2u);
    // List entries are redirected one by one: child belongs to the template and becomes the copy's
    // child, while outside stays the same object.
    EXPECT_EQ(copied.list[0].get(), copied.gameObject().FindChild("child"));
    EXPECT_EQ(copied.list[1].get(), &outside);
    EXPECT_EQ(copied.gameObject().parent(), &parent);
    EXPECT_EQ(linker.awakeSeen, -1) << "templates never receive lifecycle calls";
}

TEST_F(CloneFixture, TemplatesStayOutOfEveryScene) {
    EXPECT_EQ(GameObject::Find("Item"), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<Linker>(true), nullptr);
    EXPECT_TRUE(tpl.isTemplate());
    GameObject& copy = Object::Instantiate(tpl);
    EXPECT_FALSE(copy.isTemplate());
    // The template has a Linker as well, so finding the copy's shows that the search passes over
    // templates.
    EXPECT_EQ(Object::FindObjectOfType<Linker>(), copy.GetComponent<Linker>());
}

}  // namespace

TEST(SceneTemplateTest, TemplatesMadeByASceneGoAwayWithIt) {
    World world;
    SceneManager::Register("level", 1, [] { GameObject::CreateTemplate("cell"); });
    SceneManager::LoadScene("level");
    EXPECT_EQ(world.scenes().templateRoot().childCount(), 1u);
    // Loading the scene again reruns its builder, which would leave two cells if the first were
    // kept.
    SceneManager::LoadScene("level");
    EXPECT_EQ(world.scenes().templateRoot().childCount(), 1u) << "the first build's template was removed";
}
