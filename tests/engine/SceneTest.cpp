/*
 * Checks scene loading and the object finders on two small registered scenes. SetUp registers a
 * builder function for each; loading a scene by name runs its builder, which creates the objects
 * the tests then look for. LoadScene takes effect at once, while LoadSceneAsync finishes in the
 * next world Step.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

struct Probe : Component {};

class SceneTest : public ::testing::Test {
protected:
    // The number is the build index. "first" has two Probe objects, one of them inactive, and one
    // tagged object without a Probe, so the counts below tell these cases apart.
    void SetUp() override {
        SceneManager::Register("first", 0, [] {
            GameObject::Create("kept").AddComponent<Probe>();
            GameObject::Create("plain").SetTag("Player");
            GameObject& hidden = GameObject::Create("hidden");
            hidden.AddComponent<Probe>();
            hidden.SetActive(false);
        });
        SceneManager::Register("second", 1, [] { GameObject::Create("fresh"); });
    }

    testing_support::LogCapture log;
    World world;
};

TEST_F(SceneTest, AsyncLoadCompletesNextFrameAndKeepsOnlyMarkedObjects) {
    SceneManager::LoadScene("first");
    // Marked after loading, so only "kept" is carried over the next load; "plain" and "hidden"
    // remain unmarked.
    Object::DontDestroyOnLoad(*GameObject::Find("kept"));

    auto operation = SceneManager::LoadSceneAsync("second");
    EXPECT_FALSE(operation->isDone);
    // The old scene has to stay whole until the Step that completes the load.
    EXPECT_NE(GameObject::Find("plain"), nullptr);
    world.Step();
    EXPECT_TRUE(operation->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "second");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_NE(GameObject::Find("kept"), nullptr);
    EXPECT_NE(GameObject::Find("fresh"), nullptr);
    EXPECT_EQ(GameObject::Find("plain"), nullptr);
    // Passing true includes inactive objects. "first" made two Probes, so a count of 1 means only
    // the one on "kept" is left, not that the other is merely hidden.
    EXPECT_EQ(Object::FindObjectsOfType<Probe>(true).size(), 1u) << "the hidden one went with its scene";
}

TEST_F(SceneTest, FindersSeeInactiveObjectsOnlyWhenAsked) {
    SceneManager::LoadScene("first");
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(Object::FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(Object::FindObjectsOfType<Probe>(true).size(), 2u);
    // The tag search follows the current active state, so the same object drops out once it is
    // deactivated.
    GameObject::Find("plain")->SetActive(false);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Player").empty());
}

TEST_F(SceneTest, UnknownSceneFailsClearlyAndReplacesNothing) {
    log.Expect(LogLevel::Error, "'nowhere'");
    SceneManager::LoadScene("first");
    auto operation = SceneManager::LoadSceneAsync("nowhere");
    // A failed load is done at once, so code waiting on isDone does not hang and has to look at
    // failed as well. The Step afterwards shows that no replacement happens later either.
    EXPECT_TRUE(operation->isDone);
    EXPECT_TRUE(operation->failed);
    world.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "first");
}

TEST_F(SceneTest, FindByPathAndChildLookup) {
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& panel = GameObject::Create("Panel", canvas);
    GameObject::Create("Label", panel).SetActive(false);
    EXPECT_EQ(GameObject::Find("Canvas/Panel"), &panel);
    // Find skips the inactive Label even when given its full path, whereas FindChild on the next
    // line returns it.
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Label"), nullptr);
    EXPECT_NE(canvas.FindChild("Panel/Label"), nullptr);
    // A bare name is also found below the direct children: Label sits under Panel, not under
    // Canvas.
    EXPECT_NE(canvas.FindChild("Label"), nullptr);
    EXPECT_EQ(panel.FindChild("Label")->path(), "Canvas/Panel/Label");
}

}  // namespace
