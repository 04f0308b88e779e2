/*
 * Injects touches, keys, text and wheel steps into the world's input and reads them back through
 * the static Input calls. Each Step is one frame and takes in as many queued events as that frame
 * can show.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

// Events keep their order: one that must wait for the next frame holds back
// everything injected after it.
TEST(InputTest, PressAndReleaseInjectedTogetherSpanTwoFramesInOrder) {
    World world;
    world.input().InjectText("ё");
    world.input().InjectTouchDown(0, {10, 20});
    world.input().InjectTouchMove(0, {15, 20});
    // This touch already begins in the first frame, so its end waits for the second, and the
    // Escape press queued behind it waits too.
    world.input().InjectTouchUp(0, {15, 25});
    world.input().InjectKeyDown(KeyCode::Escape);

    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The move joins the press in one frame, so the touch begins at x 15, not 10.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{15, 20}));
    EXPECT_EQ(Input::inputString(), "ё");
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));

    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Measured from the previous frame's position: (15, 25) less (15, 20).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 5}));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::inputString().empty());

    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    // No key-up was injected, so the key stays held after its one frame of GetKeyDown.
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

TEST(InputTest, WheelStepsAddUpForOneFrameAndLeaveThePointer) {
    World world;
    world.input().InjectTouchDown(0, {10, 20});
    world.input().InjectScroll({0, -1});
    world.input().InjectScroll({1, -2});
    world.Step();
    // The two steps are summed per axis: 0 + 1 and -1 - 2.
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{1, -3}));
    EXPECT_EQ(Input::mousePosition(), (Vector2{10, 20}));
    world.Step();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 0}));
}
