/*
 * Checks that taps, the back key, pauses and frames sent through SceneHarness reach the scene, and
 * that its lookups find the right objects. Buttons made by ButtonBox count their presses into a
 * variable of the test, and AppProbe records what a component sees of the back key and of pauses.
 * Most tests share a fixture with one canvas on a portrait screen; the last one hands the harness
 * a world and clock that exist already.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTreeDump.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/UiBox.h"

using namespace engine;
using testing_support::LogCapture;
using testing_support::SceneHarness;

namespace {

// The click handler keeps a reference to the counter, so the counter must live as long as the
// button can be pressed.
GameObject& ButtonBox(GameObject& parent, const char* name, Rect r, int& presses) {
    GameObject& object = testing_support::UiBox(parent, name, r, true);
    object.AddComponent<Button>().onClick.Add([&presses] { ++presses; });
    return object;
}

class AppProbe : public Component {
public:
    // A count and not a flag, so a key press seen as new in two frames would show as 2.
    int backPresses = 0;
    std::vector<bool> pauses;

protected:
    void Update() override { backPresses += Input::GetKeyDown(KeyCode::Escape) ? 1 : 0; }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class UiSceneHarnessTest : public ::testing::Test {
protected:
    UiSceneHarnessTest() { canvas.AddComponent<Canvas>(); }

    LogCapture log;
    SceneHarness harness{1080, 1920};
    GameObject& canvas = GameObject::Create("Canvas");
};

// A finger lands on whatever is on top where it touches; the UI dump tells the same.
TEST_F(UiSceneHarnessTest, ACoveredButtonTakesNoTapAndIsNotClickable) {
    int buttonPresses = 0;
    int coverPresses = 0;
    GameObject& button = ButtonBox(canvas, "Button", {100, 100, 200, 100}, buttonPresses);
    // Created after the button, the cover lies on top of it, and it reaches 10 pixels past it on
    // each side.
    GameObject& cover = ButtonBox(canvas, "Cover", {90, 90, 220, 120}, coverPresses);
    // Gives false for a button missing from the dump as well as for one listed as not clickable.
    auto clickable = [] {
        for (auto& entry : nlohmann::json::parse(UiTreeDump::Json()))
            if (entry["path"] == "Canvas/Button") return entry["clickable"].get<bool>();
        return false;
    };

    // The tap goes to the button's place on the screen, not to the button itself, so the cover
    // gets it.
    harness.Tap(button);
    EXPECT_EQ(buttonPresses, 0);
    EXPECT_EQ(coverPresses, 1);
    EXPECT_FALSE(clickable());

    cover.SetActive(false);
    harness.Tap(button);
    EXPECT_EQ(buttonPresses, 1);
    EXPECT_TRUE(clickable());
}

TEST_F(UiSceneHarnessTest, FindsObjectsByPathOrNameAndComponentsByType) {
    int presses = 0;
    GameObject& panel = GameObject::Create("Panel", canvas);
    GameObject& button = ButtonBox(panel, "Button", {0, 0, 100, 100}, presses);
    GameObject& hidden = GameObject::Create("Hidden", canvas);
    hidden.SetActive(false);
    // The toggle is active itself but counts as inactive because its parent is, so the lookups
    // below find it only when asked to include inactive objects.
    GameObject& toggle = GameObject::Create("Toggle", hidden);
    toggle.AddComponent<Toggle>();

    EXPECT_EQ(harness.Find("Canvas/Panel/Button"), &button);
    EXPECT_EQ(harness.Find("Button"), &button);
    EXPECT_EQ(harness.Find("Panel/Button"), nullptr);  // a path starts at a root
    EXPECT_EQ(harness.Find("Canvas/Hidden/Toggle"), nullptr);
    EXPECT_EQ(harness.Find("Canvas/Hidden/Toggle", true), &toggle);
    EXPECT_EQ(harness.FindComponent<Button>(), button.GetComponent<Button>());
    EXPECT_EQ(harness.FindComponent<Toggle>(), nullptr);
    EXPECT_EQ(harness.FindComponent<Toggle>(true), toggle.GetComponent<Toggle>());
    EXPECT_EQ(harness.ScreenRect(button), (Rect{0, 0, 100, 100}));

    harness.Tap("Canvas/Panel/Button");
    EXPECT_EQ(presses, 1);
    // A tap on something that cannot be found is a test failure whose text holds the path. The
    // macro catches that failure and fails the test if it does not come.
    EXPECT_NONFATAL_FAILURE(harness.Tap("Canvas/Hidden/Toggle"), "Canvas/Hidden/Toggle");
}

TEST_F(UiSceneHarnessTest, BackKeyPauseAndFramesReachTheScene) {
    auto& probe = GameObject::Create("Probe").AddComponent<AppProbe>();
    harness.RunFrames(2);
    EXPECT_FLOAT_EQ(Time::deltaTime(), float(SceneHarness::kFrameSeconds));
    int64_t frame = Time::frameCount();

    harness.PressBack();
    EXPECT_EQ(probe.backPresses, 1);
    // Pressing back takes two frames, and the probe above saw the key go down in only one of them.
    EXPECT_EQ(Time::frameCount(), frame + 2);

    harness.Pause();
    harness.Resume();
    EXPECT_EQ(probe.pauses, (std::vector<bool>{true, false}));
}

TEST(UiSceneHarnessOnAWorldTest, DrivesAWorldMadeElsewhere) {
    LogCapture log;
    // The world is declared before the harness that works on it, so it is destroyed after it.
    World world;
    ManualClock& clock = world.UseManualClock();
    SceneHarness harness(world, clock, 800, 600);
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    int presses = 0;
    // The button fills the top-right corner of the 800 × 600 screen, so the tap at its centre,
    // (750, 550), hits only if the harness uses the size it was given.
    ButtonBox(canvas, "Button", {700, 500, 100, 100}, presses);

    EXPECT_EQ(Screen::width(), 800);
    harness.Tap("Button");
    EXPECT_EQ(presses, 1);
    // A tap lasts two frames, and the harness moves the caller's own clock on by them.
    EXPECT_DOUBLE_EQ(clock.Now(), 2 * SceneHarness::kFrameSeconds);
}

}  // namespace
