/*
 * Checks where the game window opens and how that place is kept between runs.
 * WindowPlacement::Choose gets the remembered box, a requested size and the displays, and returns
 * a box in desktop pixels; Save and Load keep one box in window.txt in the data folder. Load
 * judges just the file's content, and whether the box still fits a display is left to Choose.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/WindowPlacement.h"
#include "tests/support/TempFolder.h"

using engine::PixelBox;
using wordgame::WindowPlacement;

namespace engine {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in PixelBox's namespace;
// without it a failure prints raw bytes.
void PrintTo(const PixelBox& box, std::ostream* out) {
    *out << "(" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom << ")";
}

}  // namespace engine

namespace {

const PixelBox kLaptop{0, 0, 1920, 1080};
const PixelBox kLaptopUnderPanel{0, 32, 1920, 1080};
const PixelBox kRightScreen{1920, 0, 3840, 2160};
const PixelBox kNarrowPortrait{0, 0, 1000, 1920};
const PixelBox kSmallScreen{0, 0, 800, 480};

// A fresh window on the laptop is 90 % of 1080 high, 972, and 972 * 9 / 16 = 546 wide, rounded
// down. Centring gives left (1920 - 546) / 2 = 687 and top (1080 - 972) / 2 = 54.
TEST(WindowPlacementTest, RemembersWhatStillShowsElseFitsTheMainDisplay) {
    struct Case {
        const char* what;
        std::optional<PixelBox> remembered;
        std::optional<WindowPlacement::Size> requested;
        std::vector<PixelBox> displays;
        PixelBox expected;
    };
    // Below the panel 1048 rows are left, so the top is 32 + (1048 - 943) / 2 = 84. A requested
    // 1080x1920 is taller than the laptop: centring would give top -420, but it stays at 0 and the
    // bottom runs off the screen. With no display the numbers come out as on a 1280x1024 one.
    const Case cases[] = {
        {"first run on a landscape laptop: 9:16 at 90 % of its height, centred", {}, {}, {kLaptop},
         {687, 54, 687 + 546, 54 + 972}},
        {"below a top panel", {}, {}, {kLaptopUnderPanel}, {695, 84, 695 + 530, 84 + 943}},
        {"a narrow portrait display: 90 % of its width bounds it first", {}, {}, {kNarrowPortrait},
         {50, 160, 950, 1760}},
        {"a display smaller than the minimum window", {}, {}, {kSmallScreen}, {220, 0, 220 + 360, 480}},
        {"where the player left it", PixelBox{100, 50, 700, 1050}, {}, {kLaptop}, {100, 50, 700, 1050}},
        {"on the second display", PixelBox{2000, 100, 2600, 1100}, {}, {kLaptop, kRightScreen},
         {2000, 100, 2600, 1100}},
        {"the second display is gone", PixelBox{2000, 100, 2600, 1100}, {}, {kLaptop},
         {687, 54, 687 + 546, 54 + 972}},
        {"only a sliver is left on the display", PixelBox{1800, 100, 2400, 1000}, {}, {kLaptop},
         {687, 54, 687 + 546, 54 + 972}},
        {"larger than the display it was on", PixelBox{0, 0, 1080, 1920}, {}, {kLaptop},
         {687, 54, 687 + 546, 54 + 972}},
        {"smaller than the minimum", PixelBox{10, 10, 110, 110}, {}, {kLaptop}, {687, 54, 687 + 546, 54 + 972}},
        {"--size keeps its size, at the remembered place", PixelBox{100, 50, 700, 1050},
         WindowPlacement::Size{540, 960}, {kLaptop}, {100, 50, 640, 1010}},
        {"--size on a first run, centred", {}, WindowPlacement::Size{1080, 1920}, {kLaptop},
         {420, 0, 1500, 1920}},
        {"no display known", {}, {}, {}, {381, 51, 381 + 518, 51 + 921}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WindowPlacement::Choose(c.remembered, c.requested, c.displays), c.expected);
    }
}

TEST(WindowPlacementTest, KeptInTheDataFolderAndGarbledFilesAreIgnored) {
    testing_support::TempFolder folder;
    EXPECT_FALSE(WindowPlacement::Load(folder.path()).has_value()) << "no file yet";
    // Save returns an error text, empty on success. A negative left edge is valid, as a window may
    // hang partly off the screen.
    ASSERT_EQ(WindowPlacement::Save(folder.path(), {-40, 30, 560, 1030}), "");
    std::optional<PixelBox> loaded = WindowPlacement::Load(folder.path());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, (PixelBox{-40, 30, 560, 1030}));

    for (const char* garbled : {"", "1 2 3", "1 2 3 4 5", "a b c d", "0 0 0 100", "0 0 -5 100", "0 0 99999999 100"}) {
        // A good box was saved just before, so Load would return it if this were not the file it
        // reads.
        std::ofstream(folder.path() / "window.txt") << garbled;
        EXPECT_FALSE(WindowPlacement::Load(folder.path()).has_value()) << '"' << garbled << '"';
    }
    EXPECT_NE(WindowPlacement::Save(folder.path() / "missing", {0, 0, 400, 600}), "") << "names the failure";
}

}  // namespace
