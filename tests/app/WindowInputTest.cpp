/*
 * Passes hand-made window events to WindowInput::Apply and checks what the game then sees. Mouse,
 * key and text events are read through engine::Input after a world.Step(), while pauses and the
 * screen size are checked straight after Apply. Apply returns true while the game should go on and
 * false once the window asks to quit. The second test covers the F12 console, which takes the
 * keyboard from the game while it is open.
 */
#include <gtest/gtest.h>

#include "app/WindowInput.h"
#include "engine/core/ConsoleCommands.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Text.h"

using engine::WindowEvent;
using Type = engine::WindowEvent::Type;

namespace {

// Outlives the world and its probe, so the test clears it before it starts.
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
    // The first move comes before the button is down and must leave no trace. The press at (10,
    // 20) and the drag to (15, 20) fall into one step, so the game sees one touch, already at (15,
    // 20).
    EXPECT_TRUE(input.Apply(world, {Mouse(Type::MouseMove, 1, 1), Mouse(Type::MouseDown, 10, 20),
                                    Mouse(Type::MouseMove, 15, 20), escape}));
    world.Step();
    ASSERT_EQ(engine::Input::touchCount(), 1) << "a move without the button pressed is no touch";
    EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(engine::Input::GetTouch(0).position, (engine::Vector2{15, 20}));
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape)) << "Escape is the back key";
    input.Apply(world, {Mouse(Type::MouseUp, 15, 20)});
    world.Step();
    // The lifted touch can still be read in the step after the release, with the phase Ended, so
    // game code gets to see its end.
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);

    // Minimising a window also takes its focus, and restoring it gives both back. The pairs must
    // merge, or the game would be paused and resumed twice.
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

WindowEvent Key(Type type, engine::KeyCode key) {
    WindowEvent event = Plain(type);
    event.key = key;
    return event;
}

WindowEvent Typed(const std::string& text) {
    WindowEvent event = Plain(Type::TextInput);
    event.text = text;
    return event;
}

TEST(WindowInputTest, F12ConsoleTakesTheKeyboardRunsALineAndShowsItsAnswer) {
    // Clears what earlier tests left in the engine's static state, before this test's world and
    // command are made.
    engine::StaticState::ResetAll();
    engine::World world;
    std::vector<std::string> ran;
    // args.at(1) is the first word after the command's name; at() throws if the line has none.
    engine::ConsoleCommands::Register("say", [&](const std::vector<std::string>& args) {
        ran.push_back(args.at(1));
        return "said " + args.at(1);
    });
    wordgame::WindowInput input;
    auto label = [](const char* name) { return engine::GameObject::Find(name)->GetComponent<engine::Text>()->text; };

    // F12 opens the console, the two texts join to "say привет", Backspace takes off the last
    // letter, two bytes in UTF-8, as a whole, and Return runs "say приве".
    input.Apply(world, {Key(Type::KeyDown, engine::KeyCode::F12), Key(Type::KeyUp, engine::KeyCode::F12),
                        Typed("say"), Typed(" привет"), Key(Type::KeyDown, engine::KeyCode::Backspace),
                        Key(Type::KeyDown, engine::KeyCode::Return)});
    world.Step();
    EXPECT_EQ(engine::Input::inputString(), "") << "typing goes to the console, not the game";
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Return));
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::F12));
    EXPECT_EQ(ran, (std::vector<std::string>{"приве"}));
    EXPECT_EQ(label("Console/Strip/Answer"), "said приве");
    EXPECT_EQ(label("Console/Strip/Prompt"), "> _") << "ready for the next line";

    // Both events come in one batch, yet the letter reaches the game: who gets the keyboard is
    // decided event by event, in order.
    input.Apply(world, {Key(Type::KeyDown, engine::KeyCode::Escape), Typed("ж")});
    world.Step();
    EXPECT_FALSE(engine::GameObject::Find("Console/Strip")) << "Escape closes it";
    EXPECT_EQ(engine::Input::inputString(), "ж") << "and the game has the keyboard again";
}

}  // namespace
