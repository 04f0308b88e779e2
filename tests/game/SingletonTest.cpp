/*
 * Checks how the singleton bases find or make their one instance, what ends that instance, and
 * when the periodic hooks run. Small types derive from the bases and record the calls they
 * receive, while the fixture registers scenes that tests load by name. Time moves on through
 * RunFrames, so a hook or a scene-bound death is checked after a counted number of frames.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/shell/DontDestroyMonoSingleton.h"
#include "game/shell/ManualMonoSingleton.h"
#include "game/shell/MonoSingletonWithUpdate.h"
#include "tests/game/GameFixture.h"

using namespace engine;
using namespace Project::Utils;

namespace {

// Counts its OnCreate calls, so a test can tell a single creation from a repeated one.
struct Service : DontDestroyMonoSingleton<Service> {
    int created = 0;
    void OnCreate() override { ++created; }
};

struct SceneBound : MonoSingleton<SceneBound> {};
// Differs from SceneBound by the attribute base alone, so a different fate after a scene change
// must come from that attribute.
struct AppWide : MonoSingleton<AppWide>, AppSingletonAttribute {};

// Asks for an OnUpdate period of 0.5 s; both hooks store the time they ran at, which lets the test
// compare exact moments.
struct Ticker : MonoSingletonWithUpdate<Ticker> {
    Ticker() : MonoSingletonWithUpdate<Ticker>(0.5f) {}
    std::vector<float> updates, scheduled;
    void OnUpdate() override { updates.push_back(CurrentTime()); }
    void OnScheduleUpdate() override { scheduled.push_back(CurrentTime()); }
};

struct Placed : ManualMonoSingleton<Placed> {
    int created = 0;
    void OnCreate() override { ++created; }
};

class SingletonTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        SceneManager::Register("zero", 0, [] {});
        SceneManager::Register("one", 1, [] {});
        SceneManager::Register("with service", 0, [] { GameObject::Create("placed").AddComponent<Service>(); });
    }
};

TEST_F(SingletonTest, InstanceFindsAPlacedServiceSilentlyOrMakesOneWithADebugLine) {
    SceneManager::LoadScene("with service");
    Service* found = Service::Instance();
    EXPECT_EQ(found->gameObject().name(), "placed");
    EXPECT_FALSE(log.Contains(LogLevel::Debug, "DontDestroyMonoSingleton AddComponent"));
    EXPECT_EQ(Service::Instance(), found);

    // Destruction takes effect at once, so the next Instance call must make a new service instead
    // of returning the old pointer.
    Object::DestroyImmediate(found->gameObject());
    EXPECT_FALSE(Service::IsAlive());
    Service* made = Service::Instance();
    EXPECT_EQ(made->gameObject().name(), "Service");
    EXPECT_EQ(made->gameObject().parent(), nullptr);
    EXPECT_EQ(made->created, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "DontDestroyMonoSingleton AddComponent Service _instance = Service"));

    SceneManager::LoadScene("zero");
    EXPECT_EQ(Service::Instance(), made) << "a made service survives scene loads";
}

TEST_F(SingletonTest, SceneBoundSingletonDiesAfterTheSceneChangesUnlessMarked) {
    SceneManager::LoadScene("zero");
    // Ref turns false once its object is destroyed, which can be tested after the scene change; a
    // plain pointer would dangle there.
    Ref<SceneBound> bound(SceneBound::Instance());
    Ref<AppWide> appWide(AppWide::Instance());
    EXPECT_EQ(bound->gameObject().parent()->name(), "None");
    RunFrames(2);
    auto operation = SceneManager::LoadSceneAsync("one");
    RunFrames(1);  // the load completes, then Update sees the new scene
    EXPECT_TRUE(operation->isDone);
    RunFrames(1);
    EXPECT_FALSE(bound);
    EXPECT_TRUE(appWide);
}

TEST_F(SingletonTest, MonoSingletonMakesNothingOnceQuitting) {
    // Makes the instance before quitting, because the call after Quit still has to return it for
    // its object to be destroyed.
    SceneBound::Instance();
    world->Quit();
    Object::DestroyImmediate(SceneBound::Instance()->gameObject());
    EXPECT_EQ(SceneBound::Instance(), nullptr);
}

// Frames of 1/8 s add up exactly.
TEST_F(SingletonTest, PeriodicAndScheduledHooksKeepTheirPeriods) {
    Ticker& ticker = *Ticker::Instance();
    ticker.ScheduleUpdate(2, false);
    // Four frames make one 0.5 s period, so 240 frames give 60 updates, at 0, 0.5 and so on up to
    // 29.5 s. The schedule without repeat fires once, at 2 s.
    RunFrames(240, 0.125);  // the first frame is at 0 s, the last at 29.875 s
    ASSERT_EQ(ticker.updates.size(), 60u);
    EXPECT_EQ(ticker.updates.front(), 0.f) << "the first frame runs OnUpdate";
    for (size_t i = 1; i < ticker.updates.size(); ++i) EXPECT_EQ(ticker.updates[i] - ticker.updates[i - 1], 0.5f);
    EXPECT_EQ(ticker.scheduled, (std::vector<float>{2.f}));

    ticker.scheduled.clear();
    ticker.ScheduleUpdate(2, true);
    // The clock stands at 29.875 s when the schedule is set, so the first call comes at 31.875 s.
    // The 80 frames end at 39.875 s, exactly on the fifth call.
    RunFrames(80, 0.125);
    EXPECT_EQ(ticker.scheduled, (std::vector<float>{31.875f, 33.875f, 35.875f, 37.875f, 39.875f}));
}

TEST_F(SingletonTest, SecondManualSingletonRemovesItselfAndKeepsTheFirst) {
    log.Expect(LogLevel::Error, "already exists");
    GameObject& first = GameObject::Create("first");
    Placed& original = first.AddComponent<Placed>();
    GameObject& second = GameObject::Create("second");
    // The returned reference is not kept, because the component has removed itself by the time of
    // the checks.
    second.AddComponent<Placed>();

    EXPECT_TRUE(log.Contains(LogLevel::Error, "Placed already exists. GameObject \"second\" will be destroyed."));
    EXPECT_EQ(second.GetComponent<Placed>(), nullptr) << "the component goes, its object stays";
    EXPECT_NE(GameObject::Find("second"), nullptr);
    EXPECT_EQ(original.created, 1);
    EXPECT_EQ(Placed::ManualInstance(), &original) << "the duplicate must not clear the slot";
}

}  // namespace
