/*
 * Forks a child that changes a store and writes a byte to a pipe after each change, while the
 * parent reads the bytes and picks the moment to kill it. The parent then replays the same seeded
 * script on a plain map and compares that with the reopened store. Folder and map both carry over
 * from round to round, so the map must follow exactly what the disk holds. The two tests share
 * this machinery and differ in how often the child saves and which event triggers the kill.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <random>

#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TempFolder.h"
#include "tests/engine/PrefsValueProbe.h"
#include "tests/support/LogCapture.h"

// A child process plays a scripted run of changes on a store and is killed
// with SIGKILL at a random moment, round after round on the same folder. After
// each kill the store must open with no complaint and hold exactly the
// changes the child reported, or those plus the one it was making.
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using engine::PreferenceMap;
using engine::PreferenceStore;
using engine::PreferenceValue;
using testing_support::TempFolder;
using prefs_test::PrefsValueProbe;

// Small enough for changes to hit the same keys again, so overwrites and real deletions occur, and
// for the parent to check every key after a round.
constexpr int kKeyPool = 400;
constexpr int kStepsPerRound = 400;
constexpr int kRounds = 40;
// Differs from 0, the status of a child that played to its end, so the parent's status check fails
// on it.
constexpr int kChildSaveFailed = 3;

// What the child reports through the pipe, one byte each.
constexpr char kStepDone = 's';
constexpr char kSaveBegun = '[';
constexpr char kSaveDone = ']';

struct Step {
    enum class Kind { Set, Delete, DeleteAll };
    Kind kind = Kind::Set;
    std::string key;
    PreferenceValue value;
};

// The same seed gives the child and the parent the same run of changes.
class Script {
public:
    explicit Script(std::uint32_t seed) : random_(seed) {}

    // Both sides must draw in the same order from the same seed; an extra draw would shift every
    // later step. Of 1000 rolls, 400 give ints, 250 strings, 150 floats, 100 bools, 97 deletions
    // and 3 clear the store, so a full round of 400 steps clears it about once.
    Step Next() {
        const int roll = Pick(0, 999);
        std::string key = Key(Pick(0, kKeyPool - 1));
        if (roll < 400) return {Step::Kind::Set, key, Pick(INT32_MIN, INT32_MAX)};
        // Non-ASCII text, line breaks, quotes and a backslash exercise the escaping: a raw newline
        // would split a journal line in two.
        if (roll < 650) return {Step::Kind::Set, key, "слово " + std::to_string(Pick(0, 1 << 20)) + "\n\t\"\\ 🎲"};
        // Clearing the exponent's top bit keeps the float finite, so bits compare exactly.
        if (roll < 800) return {Step::Kind::Set, key, std::bit_cast<float>(static_cast<std::uint32_t>(random_() & 0xBFFFFFFFu))};
        // The comparison makes the value a bool; the bare number would be stored as an int.
        if (roll < 900) return {Step::Kind::Set, key, Pick(0, 1) == 1};
        if (roll < 997) return {Step::Kind::Delete, key, {}};
        return {Step::Kind::DeleteAll, {}, {}};
    }

    // Static, so the parent can list the key names without a script. Keys 0, 7, 14 and so on carry
    // quotes, a newline and a tab, which puts escaping to the test in names as well.
    static std::string Key(int n) {
        std::string key = "key " + std::to_string(n);
        if (n % 7 == 0) key += " \"quoted\"\n\tключ";
        return key;
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::mt19937 random_;
};

void Apply(PreferenceStore& store, const Step& step) {
    switch (step.kind) {
        case Step::Kind::Set: PrefsValueProbe::Put(store, step.key, step.value); break;
        case Step::Kind::Delete: store.DeleteKey(step.key); break;
        case Step::Kind::DeleteAll: store.DeleteAll(); break;
    }
}

// The plain-map counterpart of the overload above. The two must agree on the meaning of each kind,
// since the map is the standard the store is judged by.
void Apply(PreferenceMap& model, const Step& step) {
    switch (step.kind) {
        case Step::Kind::Set: model.insert_or_assign(step.key, step.value); break;
        case Step::Kind::Delete: model.erase(step.key); break;
        case Step::Kind::DeleteAll: model.clear(); break;
    }
}

// Tries again when a signal interrupts the write; a lost byte would make the parent count too few
// steps.
void Report(int pipe, char event) {
    while (::write(pipe, &event, 1) < 0 && errno == EINTR) {
    }
}

// A step is reported after the store has accepted it, so a reported step must survive. A kill
// between the two leaves one change more than the parent knows of. Every way out is _exit, which
// skips the exit handlers and buffered output inherited from the test process.
[[noreturn]] void RunChild(const fs::path& folder, std::uint32_t seed, int saveEvery, int pipe) {
    PreferenceStore store(folder);
    Script script(seed);
    for (int step = 1; step <= kStepsPerRound; ++step) {
        Apply(store, script.Next());
        Report(pipe, kStepDone);
        if (step % saveEvery != 0) continue;
        Report(pipe, kSaveBegun);
        if (!store.Save()) ::_exit(kChildSaveFailed);
        Report(pipe, kSaveDone);
    }
    ::_exit(0);
}

// When to kill: at the `count`-th `trigger` event, after a random pause of up
// to `maxPause` (for saves: up to the length of the save before).
struct KillPlan {
    char trigger;
    int count;
    std::chrono::microseconds maxPause;
};

struct Round {
    int stepsReported = 0;
    bool killedDuringSave = false;
    int status = 0;
};

// Spins because a sleep can overshoot by more than the few dozen microseconds at stake here.
void BusyWait(std::chrono::microseconds pause) {
    const auto until = Clock::now() + pause;
    while (Clock::now() < until) {
    }
}

Round RunAndKill(const fs::path& folder, std::uint32_t seed, int saveEvery, const KillPlan& plan,
                 std::mt19937& random) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe2");
    const pid_t child = ::fork();
    if (child < 0) throw std::system_error(errno, std::generic_category(), "fork");
    if (child == 0) {
        ::close(fds[0]);
        // Does not return, so the child cannot run on into the parent's half of this function.
        RunChild(folder, seed, saveEvery, fds[1]);
    }
    ::close(fds[1]);

    Round round;
    int triggers = 0;
    bool killed = false;
    auto saveBegan = Clock::now();
    // Stands in for the length of a save until one has been timed.
    auto lastSave = plan.maxPause;
    char event = 0;
    ssize_t count = 0;
    // Goes on reading after the kill, since bytes already in the pipe report steps that must be
    // counted. The parent closed its own write end, so read gives 0 once the child is gone.
    while ((count = ::read(fds[0], &event, 1)) != 0) {
        if (count < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (event == kStepDone) ++round.stepsReported;
        if (event == kSaveBegun) saveBegan = Clock::now();
        if (event == kSaveDone)
            lastSave = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - saveBegan);
        // Overwritten at each event, so in the end it tells whether the last thing heard was the
        // start of a save.
        round.killedDuringSave = event == kSaveBegun;
        // The order of the tests matters: just the trigger events are counted, and none after the
        // kill. With a count of 2, the first match stops here and the second goes on.
        if (killed || event != plan.trigger || ++triggers != plan.count) continue;
        const auto pauseLimit = plan.trigger == kSaveBegun ? lastSave : plan.maxPause;
        // The child is not reaped until after the loop, so its pid still belongs to it even if it
        // has just finished by itself.
        BusyWait(std::chrono::microseconds(
            std::uniform_int_distribution<std::int64_t>(0, pauseLimit.count())(random)));
        ::kill(child, SIGKILL);
        killed = true;
    }
    ::close(fds[0]);
    ::waitpid(child, &round.status, 0);
    return round;
}

::testing::AssertionResult StoreMatches(const PreferenceStore& store, const PreferenceMap& model) {
    // Walks the key pool instead of the map, so a key that should have been deleted is checked for
    // absence too.
    for (int n = 0; n < kKeyPool; ++n) {
        const std::string key = Script::Key(n);
        auto expected = model.find(key);
        auto result = PrefsValueProbe::Holds(
            store, key, expected == model.end() ? std::nullopt : std::optional<PreferenceValue>(expected->second));
        if (!result) return result;
    }
    return ::testing::AssertionSuccess();
}

// Checks the folder after a kill and advances `model` to what the store holds.
void ExpectSurvivedKill(const TempFolder& folder, std::uint32_t seed, const Round& round, PreferenceMap& model) {
    const bool killedOrFinished = (WIFSIGNALED(round.status) && WTERMSIG(round.status) == SIGKILL) ||
                                  (WIFEXITED(round.status) && WEXITSTATUS(round.status) == 0);
    ASSERT_TRUE(killedOrFinished) << "child status " << round.status;

    Script script(seed);
    for (int step = 0; step < round.stepsReported; ++step) Apply(model, script.Next());
    // With 37 steps reported, `model` has 37 applied and this copy gets the 38th. The script
    // object must be the same one, as it stands exactly at that step. After a full round no next
    // step exists and the two stay equal.
    PreferenceMap withNextStep = model;
    if (round.stepsReported < kStepsPerRound) Apply(withNextStep, script.Next());

    testing_support::LogCapture log;  // a file the store finds broken warns, and fails the test
    PreferenceStore store(folder.path());
    EXPECT_TRUE(folder.NamesContaining(".corrupt-").empty());
    auto matchesReported = StoreMatches(store, model);
    if (matchesReported) return;
    auto matchesNext = StoreMatches(store, withNextStep);
    EXPECT_TRUE(matchesNext) << "after " << round.stepsReported << " reported steps: " << matchesReported.message();
    // The unreported change did reach the disk, so the next round starts from it and the map has
    // to include it.
    model = std::move(withNextStep);
}

struct KillScenario {
    int saveEvery;
    char trigger;
    int firstTrigger;
    int lastTrigger;
    std::chrono::microseconds maxPause;
};

void RunKillRounds(const KillScenario& scenario) {
    TempFolder folder;
    PreferenceMap model;
    // A fixed seed repeats the choice of triggers and pauses, while the exact instant of the kill
    // still varies with scheduling.
    std::mt19937 random(20240601);
    int killedDuringSave = 0;
    for (int n = 0; n < kRounds; ++n) {
        SCOPED_TRACE("round " + std::to_string(n));
        const std::uint32_t seed = 1000 + static_cast<std::uint32_t>(n);
        const KillPlan plan{scenario.trigger,
                            std::uniform_int_distribution<int>(scenario.firstTrigger, scenario.lastTrigger)(random),
                            scenario.maxPause};
        const Round round = RunAndKill(folder.path(), seed, scenario.saveEvery, plan, random);
        killedDuringSave += round.killedDuringSave ? 1 : 0;
        ExpectSurvivedKill(folder, seed, round, model);
        // After a failure the map may no longer describe the folder, and later rounds would report
        // errors that follow from this one.
        if (::testing::Test::HasFailure()) return;
    }
    ::testing::Test::RecordProperty("killedDuringSave", killedDuringSave);
}

TEST(PreferenceStoreKillTest, KilledWhilePlayingLosesNothingItReported) {
    // Saves come after steps 150 and 300, so kills fall on short and long journals, before and
    // after a save. The last trigger is step 399, which leaves the child a step still to make.
    RunKillRounds({.saveEvery = 150,
                   .trigger = kStepDone,
                   .firstTrigger = 1,
                   .lastTrigger = kStepsPerRound - 1,
                   .maxPause = std::chrono::microseconds(50)});
}

TEST(PreferenceStoreKillTest, KilledWhileSavingLeavesTheOldFileOrTheNew) {
    constexpr int kSaveEvery = 20;
    // A round has 400 / 20 = 20 saves, so the sixth is well within reach. Starting at the second
    // means an earlier save has been timed, and its length bounds the pause so that the kill tends
    // to land inside the save.
    RunKillRounds({.saveEvery = kSaveEvery,
                   .trigger = kSaveBegun,
                   .firstTrigger = 2,
                   .lastTrigger = 6,
                   .maxPause = std::chrono::microseconds(200)});
}

}  // namespace
