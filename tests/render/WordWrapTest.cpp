#include <gtest/gtest.h>

#include "text/Utf8.h"
#include "engine/render/WordWrap.h"

using namespace engine;

namespace {

// Ten pixels a character.
int TenPerCharacter(std::string_view text) { return static_cast<int>(text::Utf8::Length(text)) * 10; }

TEST(WordWrapTest, BreaksGreedilyAtSpacesAndAtLineBreaks) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", 50, {""}},
        {"кот", 50, {"кот"}},
        {"кот и пёс", 90, {"кот и пёс"}},  // exactly the width
        {"кот и пёс", 89, {"кот и", "пёс"}},
        {"кот и пёс", 10, {"кот", "и", "пёс"}},  // a word wider than the line sticks out
        {"рыба  кит ", 100, {"рыба кит"}},       // runs of spaces fold
        {"да\nнет", 100, {"да", "нет"}},
        {"да\n\nнет\n", 100, {"да", "", "нет", ""}},
        {"один два\nтри четыре", 80, {"один два", "три", "четыре"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WrapWords(c.text, c.width, TenPerCharacter), c.lines);
    }
}

}  // namespace
