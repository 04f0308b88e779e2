#include <gtest/gtest.h>

#include "app/ReplayScript.h"

using wordgame::ReplayScript;
using wordgame::ReplayStep;

TEST(ReplayScriptTest, ReadsEveryActionSkippingBlanksAndComments) {
    auto script = ReplayScript::Parse(
        "# open the first level\n"
        "\n"
        "10 click 540 960\n"
        "12 key BackSpace\n"
        "11 text ёжик\n"
        "13 screenshot out/level.png\n"
        "14 quit\n",
        "r.txt");
    const auto& steps = script.steps();
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].action, ReplayStep::Action::Click);
    EXPECT_EQ(steps[0].point, (engine::Vector2{540, 960}));
    EXPECT_EQ(steps[1].action, ReplayStep::Action::Text) << "ordered by frame";
    EXPECT_EQ(steps[1].argument, "ёжик");
    EXPECT_EQ(steps[2].key, engine::KeyCode::Backspace);
    EXPECT_EQ(steps[3].argument, "out/level.png");
    EXPECT_EQ(script.lastFrame(), 14);
}

TEST(ReplayScriptTest, MalformedLineNamesFileAndLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"click 1 2", "r.txt:1: expected a frame number first"},
        {"5 tap 1 2", "r.txt:1: unknown action \"tap\""},
        {"5 click 1", "r.txt:1: expected a position: two non-negative numbers X Y"},
        {"5 click 1 2 3", "r.txt:1: unexpected text after the click event"},
        {"5 key Shift", "r.txt:1: unknown key \"Shift\""},
        {"5 screenshot", "r.txt:1: expected a file name"},
        {"-1 quit", "r.txt:1: expected a frame number first"},
    };
    for (const auto& [line, message] : cases) {
        try {
            ReplayScript::Parse("# fine\n" + line + "\n", "r.txt");
            ADD_FAILURE() << line << ": accepted";
        } catch (const std::runtime_error& error) {
            std::string expected = message;
            expected.replace(expected.find(":1:"), 3, ":2:");
            EXPECT_EQ(error.what(), expected);
        }
    }
}
