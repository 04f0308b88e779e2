/*
 * Feeds replay scripts as text to ReplayScript::Parse and checks the steps or the error that come
 * back; no game runs and no file is read, as the name r.txt serves just for messages. A script
 * line is a frame number, an action and that action's arguments. Good lines become steps ordered
 * by frame, and a bad line throws a runtime_error whose text starts with the file name and line
 * number.
 */
#include <gtest/gtest.h>

#include "app/ReplayScript.h"

using wordgame::ReplayScript;
using wordgame::ReplayStep;

TEST(ReplayScriptTest, ReadsEveryActionWithItsArguments) {
    using Action = ReplayStep::Action;
    struct Case {
        const char* line;
        Action action;
        engine::Vector2 point;
        engine::KeyCode key;
        const char* argument;
    };
    // Fields that an action doesn't use must keep their defaults, so a click has no key and a key
    // has no point. Key names in scripts are not always the enumerator's: Down means DownArrow
    // here.
    const std::vector<Case> cases = {
        {"click 540 960", Action::Click, {540, 960}, engine::KeyCode::None, ""},
        {"down 1 2", Action::Down, {1, 2}, engine::KeyCode::None, ""},
        {"move 3.5 4", Action::Move, {3.5f, 4}, engine::KeyCode::None, ""},
        {"up 5 6", Action::Up, {5, 6}, engine::KeyCode::None, ""},
        {"key BackSpace", Action::Key, {}, engine::KeyCode::Backspace, ""},
        {"key Down", Action::Key, {}, engine::KeyCode::DownArrow, ""},
        {"key F1", Action::Key, {}, engine::KeyCode::F1, ""},
        {"text ёжик и ёж", Action::Text, {}, engine::KeyCode::None, "ёжик и ёж"},
        {"screenshot out/level.png", Action::Screenshot, {}, engine::KeyCode::None, "out/level.png"},
        {"dump-ui out/ui.json", Action::DumpUi, {}, engine::KeyCode::None, "out/ui.json"},
        {"console showInternetStatus 1", Action::Console, {}, engine::KeyCode::None, "showInternetStatus 1"},
        {"quit", Action::Quit, {}, engine::KeyCode::None, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The table leaves out the frame, so the first row is parsed as "7 click 540 960".
        auto script = ReplayScript::Parse(std::string("7 ") + c.line + "\n", "r.txt");
        // Must be an ASSERT: the next line indexes the first step.
        ASSERT_EQ(script.steps().size(), 1u);
        const ReplayStep& step = script.steps()[0];
        EXPECT_EQ(step.frame, 7);
        EXPECT_EQ(step.action, c.action);
        EXPECT_EQ(step.point, c.point);
        EXPECT_EQ(step.key, c.key);
        EXPECT_EQ(step.argument, c.argument);
    }
}

TEST(ReplayScriptTest, SkipsBlanksAndCommentsAndOrdersByFrame) {
    auto script = ReplayScript::Parse(
        "# open the first level\n"
        "\n"
        "12 key BackSpace\r\n"
        "  # indented comment\n"
        "11 text ёжик\n"
        "12 quit\n",
        "r.txt");
    const auto& steps = script.steps();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].action, ReplayStep::Action::Text);
    EXPECT_EQ(steps[0].line, 5);
    EXPECT_EQ(steps[1].key, engine::KeyCode::Backspace) << "a CR before the newline is dropped";
    EXPECT_EQ(steps[2].action, ReplayStep::Action::Quit) << "the same frame keeps file order";
    EXPECT_EQ(script.lastFrame(), 12);
}

TEST(ReplayScriptTest, MalformedLineNamesFileAndLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"click 1 2", "r.txt:1: expected a frame number from 0 to 1000000000 first"},
        {"5 tap 1 2", "r.txt:1: unknown action \"tap\""},
        {"5 click 1", "r.txt:1: expected a position: two non-negative numbers X Y"},
        {"5 click 1 2 3", "r.txt:1: unexpected text after the click event"},
        {"5 key Shift", "r.txt:1: unknown key \"Shift\""},
        {"5 screenshot", "r.txt:1: expected a file name"},
        {"-1 quit", "r.txt:1: expected a frame number from 0 to 1000000000 first"},
        {"1000000001 quit", "r.txt:1: expected a frame number from 0 to 1000000000 first"},
        {"9223372036854775807 quit", "r.txt:1: expected a frame number from 0 to 1000000000 first"},
        {"5 console ", "r.txt:1: expected a console command"},
    };
    for (const auto& [line, message] : cases) {
        try {
            // The leading comment puts the bad line second, which shows that skipped lines are
            // counted in errors too.
            ReplayScript::Parse("# fine\n" + line + "\n", "r.txt");
            ADD_FAILURE() << line << ": accepted";
        } catch (const std::runtime_error& error) {
            std::string expected = message;
            // Turns "r.txt:1: unknown action" into "r.txt:2: unknown action". A message added to
            // the table needs ":1:" in it, or replace throws out_of_range.
            expected.replace(expected.find(":1:"), 3, ":2:");
            // Compares the whole text, so a longer message with the expected one inside it would
            // fail.
            EXPECT_EQ(error.what(), expected);
        }
    }
}
