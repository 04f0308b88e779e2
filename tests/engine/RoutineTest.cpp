/*
 * Checks how coroutine routines start, wait, resume and end. Runner holds small coroutines that
 * record their progress in its fields; a test starts one, advances the world with Step, and reads
 * those fields. A shared_ptr held by a routine shows when its coroutine frame is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

struct Runner : Component {
    // -1 means not resumed yet; the wait loop below relies on it, since frame numbers are not
    // negative.
    int64_t resumedAt = -1;
    int step = 0;

    // Takes the wait by value so that it is kept in the coroutine frame; callers pass temporaries
    // that are gone before the routine resumes.
    template <class Wait>
    Routine Await(Wait wait) {
        co_await wait;
        resumedAt = Time::frameCount();
    }
    Routine Child() {
        step = 1;
        co_await NextFrame{};
        step = 2;
    }
    Routine Parent() {
        co_await Child();
        resumedAt = Time::frameCount();
    }
    // The parameter lives in the coroutine frame, so its use count tells whether the frame still
    // exists, and the increment would reveal a resume.
    Routine HoldsLocal(std::shared_ptr<int> local) {
        co_await WaitForSeconds{100};
        ++*local;
    }
    Routine StopsItself() {
        co_await NextFrame{};
        StopAllCoroutines();
        step = 1;  // runs on: the routine is reaped once it suspends
        co_await NextFrame{};
        step = 2;
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    World world;
    // Declared after world because members are initialised in order and the object needs a world
    // to be created in.
    Runner& runner = GameObject::Create("runner").AddComponent<Runner>();
};

// Frames are 1/64 s apart, a step that adds up exactly.
TEST(RoutineWaitTest, EachWaitResumesInItsFrame) {
    struct Case {
        const char* name;
        std::function<Routine(Runner&)> start;
        int64_t framesLater;  // counted from the frame that issued the wait
        float timeScale = 1;
    };
    const std::vector<Case> cases = {
        {"next frame", [](Runner& r) { return r.Await(NextFrame{}); }, 1},
        {"end of frame, issued outside a frame", [](Runner& r) { return r.Await(WaitForEndOfFrame{}); }, 1},
        {"1 s game time", [](Runner& r) { return r.Await(WaitForSeconds{1}); }, 64},
        {"1 s at half speed", [](Runner& r) { return r.Await(WaitForSeconds{1}); }, 128, 0.5f},
        {"1 s real time at half speed", [](Runner& r) { return r.Await(WaitForSecondsRealtime{1}); }, 64, 0.5f},
        {"predicate", [](Runner& r) { return r.Await(WaitUntil{[] { return Time::frameCount() >= 5; }}); }, 4},
        {"zero seconds still waits a frame", [](Runner& r) { return r.Await(WaitForSeconds{0}); }, 1},
        {"nested routine", [](Runner& r) { return r.Parent(); }, 1},
    };
    // A fresh world per case restarts the frame count, which the predicate case depends on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        ManualClock& clock = world.UseManualClock();
        Runner& runner = GameObject::Create("r").AddComponent<Runner>();
        Time::SetTimeScale(c.timeScale);
        world.Step();
        // One Step has run, so a wait for frame 5 issued in frame 1 takes 4 more. At half speed a
        // frame adds 1/128 s of game time, so 1 s takes 128 frames, while real time still needs
        // 64.
        int64_t issued = world.frameCount();
        runner.StartCoroutine(c.start(runner));
        // The bound ends the loop if a wait never resumes; resumedAt then stays -1 and the
        // comparison fails.
        for (int i = 0; i < 1000 && runner.resumedAt < 0; ++i) {
            clock.Advance(1.0 / 64);
            world.Step();
        }
        EXPECT_EQ(runner.resumedAt - issued, c.framesLater);
    }
}

TEST_F(RoutineTest, StartRunsToTheFirstWaitAtOnce) {
    runner.StartCoroutine(runner.Child());
    EXPECT_EQ(runner.step, 1);
    world.Step();
    EXPECT_EQ(runner.step, 2);
}

TEST_F(RoutineTest, LocalsAreDestroyedWhenTheOwnerDiesMidWait) {
    auto local = std::make_shared<int>(0);
    runner.StartCoroutine(runner.HoldsLocal(local));
    // One owner is the test and the other is the suspended routine's frame.
    EXPECT_EQ(local.use_count(), 2);
    Object::Destroy(runner.gameObject());
    world.Step();
    EXPECT_EQ(local.use_count(), 1) << "the frame and its locals are gone";
    EXPECT_EQ(*local, 0);
    EXPECT_EQ(world.routines().activeCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
    auto local = std::make_shared<int>(0);
    runner.StartCoroutine(runner.HoldsLocal(local));
    runner.gameObject().SetActive(false);
    // No Step comes before this check, so the frame has to be destroyed within SetActive itself.
    EXPECT_EQ(local.use_count(), 1);
}

TEST_F(RoutineTest, RoutineThatStopsItselfFinishesItsSliceOnly) {
    runner.StartCoroutine(runner.StopsItself());
    // This Step resumes the routine, which stops itself yet still sets step to 1 before
    // suspending. The second Step must not reach the assignment of 2.
    world.Step();
    EXPECT_EQ(runner.step, 1);
    world.Step();
    EXPECT_EQ(runner.step, 1);
    EXPECT_EQ(world.routines().activeCount(), 0u);
}

TEST_F(RoutineTest, ThrowingRoutineIsReportedAndEnded) {
    testing_support::LogCapture log;
    log.Expect(LogLevel::Error, "boom");
    runner.StartCoroutine(runner.Throws());
    world.Step();
    // The exception must not escape Step; it is logged with its text and the name of the owning
    // object.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine of runner failed: boom"));
    EXPECT_EQ(world.routines().activeCount(), 0u);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
    testing_support::LogCapture log;
    log.Expect(LogLevel::Error, "inactive");
    runner.gameObject().SetActive(false);
    EXPECT_FALSE(runner.StartCoroutine(runner.Child()));
    // Child sets step to 1 as its first act, so 0 shows that neither creating the routine nor the
    // refused start ran its body.
    EXPECT_EQ(runner.step, 0);
}

}  // namespace
