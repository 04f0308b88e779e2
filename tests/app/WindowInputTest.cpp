#include <gtest/gtest.h>

#include "app/WindowInput.h"

using engine::WindowEvent;
using Type = engine::WindowEvent::Type;

namespace {

std::vector<bool> pauses;

struct PauseProbe : engine::Component {
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

WindowEvent Mouse(Type type, float x, float y) {
    WindowEvent event;
    event.type = type;
    event.position = {x, y};
    return event;
}

WindowEvent Plain(Type type) {
    WindowEvent event;
    event.type = type;
    return event;
}

TEST(WindowInputTest, DesktopMomentsBecomeThePhones) {
    pauses.clear();
    engine::World world;
    engine::GameObject::Create("probe").AddComponent<PauseProbe>();
    wordgame::WindowInput input;

    WindowEvent escape = Plain(Type::KeyDown);
    escape.key = engine::KeyCode::Escape;
    EXPECT_TRUE(input.Apply(world, {Mouse(Type::MouseMove, 1, 1), Mouse(Type::MouseDown, 10, 20),
                                    Mouse(Type::MouseMove, 15, 20), escape}));
    world.Step();
    ASSERT_EQ(engine::Input::touchCount(), 1) << "a move without the button pressed is no touch";
    EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(engine::Input::GetTouch(0).position, (engine::Vector2{15, 20}));
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape)) << "Escape is the back key";
    input.Apply(world, {Mouse(Type::MouseUp, 15, 20)});
    world.Step();
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);

    input.Apply(world, {Plain(Type::FocusLost), Plain(Type::Minimized), Plain(Type::Restored), Plain(Type::FocusGained)});
    EXPECT_EQ(pauses, (std::vector<bool>{true, false})) << "one pause, one resume";

    WindowEvent resized = Plain(Type::Resized);
    resized.width = 540;
    resized.height = 960;
    input.Apply(world, {resized});
    EXPECT_EQ(world.screen().width, 540);
    EXPECT_EQ(world.screen().height, 960);
    EXPECT_FALSE(input.Apply(world, {Plain(Type::Quit)})) << "closing the window asks for a normal quit";
}

}  // namespace
