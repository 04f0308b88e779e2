/*
 * Draws shapes, sprites and text into an offscreen frame and checks the resulting pixels, then
 * saves frames as PNG files and checks those too. Drawing calls take rectangles with the origin at
 * the bottom left, while PixelAt and FrameInk count image rows from the top, so the fixture's At
 * converts between the two. Alpha and clip changes are stacks that each test pops again before it
 * draws without them. Exact values are expected where a pixel is wholly covered, and a tolerance
 * of 1 where it is blended.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>

#include "engine/render/OffscreenRenderer.h"
#include "tests/render/FrameInk.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using render_testing::FrameInk;

namespace {

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Pixel kBlackPixel{0, 0, 0};
constexpr Pixel kRedPixel{255, 0, 0};

// A frame cleared to black; probes take the engine's bottom-left pixel coordinates.
class OffscreenFrame : public testing::Test {
protected:
    // Runs before each test; tests that loop over cases call BeginFrame again so that one case's
    // ink cannot pass for the next one's.
    void SetUp() override { frame.BeginFrame(kBlack); }

    // Turns a bottom-left y into an image row: in this frame of height 80, y 0 reads row 79 and y
    // 79 reads row 0.
    Pixel At(int x, int y) const { return frame.PixelAt(x, frame.height() - 1 - y); }
    // Reads the red channel alone, which is enough for white over black, where the three channels
    // are equal.
    int Grey(int x, int y) const { return At(x, y).r; }

    OffscreenRenderer frame{100, 80};
};

TEST_F(OffscreenFrame, BottomLeftOriginLandsOnTheLastImageRow) {
    // Covers columns 0 to 9 and y 0 to 4, which are image rows 75 to 79. The probes at row 74 and
    // column 10 lie just past the edges.
    frame.FillRoundedRect({0, 0, 10, 5}, kRed, 0);
    EXPECT_EQ(frame.PixelAt(0, 79), kRedPixel);
    EXPECT_EQ(frame.PixelAt(9, 75), kRedPixel);
    EXPECT_EQ(frame.PixelAt(9, 74), kBlackPixel);
    EXPECT_EQ(frame.PixelAt(10, 79), kBlackPixel);
    EXPECT_EQ(frame.PixelAt(0, 0), kBlackPixel);
}

TEST_F(OffscreenFrame, CornerRadiusCutsOnlyTheCorners) {
    struct Case {
        float radius;
        bool cornerFilled;
        bool edgeMiddleFilled;
    };
    // A radius beyond half the height makes the ends round.
    for (Case c : {Case{0, true, true}, Case{8, false, true}, Case{100, false, true}}) {
        SCOPED_TRACE(c.radius);
        frame.BeginFrame(kBlack);
        frame.FillRoundedRect({10, 10, 40, 30}, kWhite, c.radius);
        // The curve of a fully round end takes a sliver off the pixel at its middle, so a value
        // above 240 counts as filled instead of exactly 255.
        auto filled = [&](int x, int y) { return Grey(x, y) > 240; };
        EXPECT_EQ(filled(10, 10), c.cornerFilled);
        EXPECT_EQ(filled(49, 39), c.cornerFilled);
        EXPECT_EQ(filled(10, 25), c.edgeMiddleFilled);
        EXPECT_EQ(filled(30, 39), c.edgeMiddleFilled);
        EXPECT_EQ(Grey(30, 25), 255);
        EXPECT_EQ(Grey(9, 25), 0);
        EXPECT_EQ(Grey(50, 25), 0);
    }
}

TEST_F(OffscreenFrame, FractionalEdgesBlendTheCutPixel) {
    // Spans x 10.5 to 20.5, so columns 10 and 20 are each half covered and come out near 128, with
    // full columns between them.
    frame.FillRoundedRect({10.5f, 10, 10, 10}, kWhite, 0);
    EXPECT_EQ(Grey(9, 15), 0);
    EXPECT_NEAR(Grey(10, 15), 128, 1);
    EXPECT_EQ(Grey(11, 15), 255);
    EXPECT_NEAR(Grey(20, 15), 128, 1);
    EXPECT_EQ(Grey(21, 15), 0);
}

TEST_F(OffscreenFrame, HorizontalFillStopsAtItsFraction) {
    struct Case {
        float fraction;
        int lastFilledColumn;  // -1: nothing
    };
    // The cut lies at 10 + 80 × fraction: 0.25 gives 30, so column 29 is the last one filled. A
    // fraction of 1.5 must stop where 1 does, at column 89.
    for (Case c : {Case{0, -1}, Case{0.25f, 29}, Case{0.5f, 49}, Case{1, 89}, Case{1.5f, 89}}) {
        SCOPED_TRACE(c.fraction);
        frame.BeginFrame(kBlack);
        frame.FillHorizontal({10, 10, 80, 20}, kWhite, c.fraction, 4);
        // Scans at half the height, away from the corners of radius 4, and includes one column
        // beyond each side to catch a fill that spills over.
        for (int x = 9; x <= 90; ++x) EXPECT_EQ(Grey(x, 20) == 255, x >= 10 && x <= c.lastFilledColumn) << x;
    }
}

// A translucent fill's runs blend in vectorised arithmetic of their own; over
// every grey, they must round as each pixel does: (source × alpha + target × (255 − alpha) + 127) / 255.
TEST(TranslucentRuns, RunsBlendAsEachPixelRoundsOverEveryGrey) {
    // One column for each grey level and one row for each alpha, so a single frame holds all 768
    // combinations.
    OffscreenRenderer frame{256, 3};
    frame.BeginFrame(kBlack);
    for (int grey = 0; grey < 256; ++grey)
        frame.FillRoundedRect({float(grey), 0, 1, 3}, Color{grey / 255.0f, grey / 255.0f, grey / 255.0f, 1}, 0);
    const std::array<int, 3> alphas{26, 128, 230};  // of 0.1, 0.5 and 0.9
    // Fills take y from the bottom and PixelAt takes rows from the top; 2 - row places each alpha
    // on the image row it is later read from.
    for (int row = 0; row < 3; ++row)
        frame.FillRoundedRect({0, float(2 - row), 256, 1}, {1, 0, 0.2f, alphas[row] / 255.0f}, 0);
    // Adding 127 rounds to the nearest value. Red 255 over grey 100 at alpha 26 sums to 29530,
    // which is 115.8 times 255; with 127 added the division gives 116, without it 115.
    auto over = [](int source, int target, int alpha) {
        return uint8_t((source * alpha + target * (255 - alpha) + 127) / 255);
    };
    for (int row = 0; row < 3; ++row)
        for (int grey = 0; grey < 256; ++grey) {
            const int alpha = alphas[row];
            ASSERT_EQ(frame.PixelAt(grey, row),
                      (Pixel{over(255, grey, alpha), over(0, grey, alpha), over(51, grey, alpha)}))
                << "grey " << grey << ", alpha " << alpha;
        }
}

TEST_F(OffscreenFrame, HorizontalFillBlendsThePixelItsFractionCuts) {
    // 80 × 0.38125 is 30.5, which puts the cut at x 40.5.
    frame.FillHorizontal({10, 10, 80, 20}, kWhite, 0.38125f, 4);  // the cut runs through the middle of column 40
    EXPECT_EQ(Grey(39, 20), 255);
    EXPECT_NEAR(Grey(40, 20), 128, 1);
    EXPECT_EQ(Grey(41, 20), 0);
}

TEST_F(OffscreenFrame, RadialFillSweepsClockwiseFromTwelve) {
    struct Case {
        float fraction;
        std::array<bool, 4> filled;  // the middles of the quadrants, clockwise from upper right
    };
    // The probed middles lie at 1/8, 3/8, 5/8 and 7/8 of the turn, and a quadrant counts once the
    // sweep has passed its middle. So 0.1 fills none, 0.2 the first, and 0.6 still only two,
    // because the third needs more than 0.625.
    const Case cases[] = {
        {0, {false, false, false, false}},  {0.1f, {false, false, false, false}}, {0.2f, {true, false, false, false}},
        {0.5f, {true, true, false, false}}, {0.6f, {true, true, false, false}},   {0.7f, {true, true, true, false}},
        {0.9f, {true, true, true, true}},   {1, {true, true, true, true}},
    };
    const Rect square{20, 10, 60, 60};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        frame.BeginFrame(kBlack);
        frame.FillRadial(square, kWhite, c.fraction, 0);
        for (int quadrant = 0; quadrant < 4; ++quadrant) {
            float angle = (45 + 90 * quadrant) * std::numbers::pi_v<float> / 180;  // clockwise from 12 o'clock
            // Sine for x and cosine for y make the angle run clockwise from the top while y points
            // up. Quadrant 0 gives 50 + 14.1 and 40 + 14.1, the pixel (64, 54) at the upper right.
            int x = static_cast<int>(square.center().x + 20 * std::sin(angle));
            int y = static_cast<int>(square.center().y + 20 * std::cos(angle));
            EXPECT_EQ(Grey(x, y) == 255, c.filled[quadrant]) << "quadrant " << quadrant;
        }
    }
}

TEST_F(OffscreenFrame, RadialFillIsCutByTheCornerRadius) {
    // The full fraction leaves the cutting to the radius alone; 30 is half the side, so the square
    // becomes a circle and pixels near opposite corners stay black.
    frame.FillRadial({20, 10, 60, 60}, kWhite, 1, 30);
    EXPECT_EQ(Grey(50, 40), 255);
    EXPECT_EQ(Grey(21, 11), 0);
    EXPECT_EQ(Grey(78, 68), 0);
}

TEST_F(OffscreenFrame, AlphaStackMultipliesUntilPopped) {
    // Draws one white pixel and reads it back. Each call needs a column not used before, or the
    // new pixel would blend with the earlier one instead of with black.
    auto probe = [&](int x) {
        frame.FillRoundedRect({static_cast<float>(x), 0, 1, 1}, kWhite, 0);
        return Grey(x, 0);
    };
    frame.PushAlpha(0.5f);
    EXPECT_NEAR(probe(0), 128, 1);
    frame.PushAlpha(0.5f);
    EXPECT_NEAR(probe(1), 64, 1);
    // The colour's own alpha multiplies with the stack: 0.5 × 0.5 × 0.5 × 255 is about 32.
    frame.FillRoundedRect({2, 0, 1, 1}, {1, 1, 1, 0.5f}, 0);
    EXPECT_NEAR(Grey(2, 0), 32, 1);
    frame.PopAlpha();
    EXPECT_NEAR(probe(3), 128, 1);
    frame.PopAlpha();
    EXPECT_EQ(probe(4), 255);
    frame.PushAlpha(0);
    EXPECT_EQ(probe(5), 0);
    frame.PopAlpha();
}

// A frame's clear is left out only under a fill that paints every pixel over
// in its own colour: over a red frame, no trace of red may show through.
TEST_F(OffscreenFrame, TheClearShowsWhereverTheFirstFillDoesNotPaintOverIt) {
    const Rect all{0, 0, 100, 80};
    // Of these, only the plain opaque fill over all hides the whole background. The others leave
    // some of it visible through alpha, corners, a clip edge, the bare top row at y 79 or the gaps
    // around glyphs, so there the black clear has to be seen.
    const std::vector<std::pair<const char*, std::function<void()>>> firstDrawings = {
        {"nothing", [] {}},
        {"an opaque fill over all", [&] { frame.FillRoundedRect(all, kWhite, 0); }},
        {"a translucent fill over all", [&] { frame.FillRoundedRect(all, {1, 1, 1, 0.5f}, 0); }},
        {"an opaque fill with round corners", [&] { frame.FillRoundedRect(all, kWhite, 20); }},
        {"an opaque fill at half opacity", [&] {
             frame.PushAlpha(0.5f);
             frame.FillRoundedRect(all, kWhite, 0);
             frame.PopAlpha();
         }},
        {"an opaque fill under a soft clip", [&] {
             frame.PushClip(all, 10);
             frame.FillRoundedRect(all, kWhite, 0);
             frame.PopClip();
         }},
        {"an opaque fill a pixel short", [&] { frame.FillRoundedRect({0, 0, 100, 79}, kWhite, 0); }},
        {"a text", [&] { frame.DrawText("Ёж", all, {28, FontStyle::Bold, TextAnchor::MiddleCenter, kWhite}); }},
    };
    for (const auto& [drawing, draw] : firstDrawings) {
        SCOPED_TRACE(drawing);
        // Finishes a red frame first, so that any pixel the next frame neither clears nor paints
        // would still be red.
        frame.BeginFrame(kRed);
        frame.EndFrame();
        frame.BeginFrame(kBlack);
        draw();
        frame.EndFrame();
        int reddish = 0;
        // The second frame holds just black, white and their blends, where red equals green; a
        // leftover of the red frame breaks that equality.
        for (int x = 0; x < frame.width(); ++x)
            for (int y = 0; y < frame.height(); ++y) reddish += At(x, y).r != At(x, y).g;
        EXPECT_EQ(reddish, 0);
    }
    // No drawing call or EndFrame comes before this read, so PixelAt itself has to give the
    // cleared colour.
    frame.BeginFrame(kRed);
    EXPECT_EQ(At(50, 40), kRedPixel) << "read before anything is drawn";
}

TEST_F(OffscreenFrame, HardClipKeepsWhatIsInside) {
    // Keeps x 20 to 59 and y 10 to 39; the probes check the last pixel inside and the first
    // outside on all four sides.
    frame.PushClip({20, 10, 40, 30}, 0);
    frame.FillRoundedRect({0, 0, 100, 80}, kWhite, 0);
    frame.PopClip();
    EXPECT_EQ(Grey(19, 20), 0);
    EXPECT_EQ(Grey(20, 20), 255);
    EXPECT_EQ(Grey(59, 20), 255);
    EXPECT_EQ(Grey(60, 20), 0);
    EXPECT_EQ(Grey(30, 9), 0);
    EXPECT_EQ(Grey(30, 10), 255);
    EXPECT_EQ(Grey(30, 39), 255);
    EXPECT_EQ(Grey(30, 40), 0);

    // Without the clip the same rectangle must reach the frame's corner again.
    frame.FillRoundedRect({0, 0, 100, 80}, kRed, 0);
    EXPECT_EQ(At(5, 5), kRedPixel);
}

TEST_F(OffscreenFrame, SoftClipFadesOverItsEdgeInside) {
    frame.PushClip({20, 10, 60, 60}, 10);
    frame.FillRoundedRect({0, 0, 100, 80}, kWhite, 0);
    frame.PopClip();
    const int y = 40;
    EXPECT_EQ(Grey(19, y), 0);
    EXPECT_NEAR(Grey(20, y), 13, 1);   // 0.5 px into a 10 px edge
    EXPECT_NEAR(Grey(24, y), 115, 1);  // 4.5 px
    EXPECT_EQ(Grey(30, y), 255);
    // The centre of column 69 is 10.5 px from the right edge at 80, just past the 10 px fade, so
    // it is full; column 79 is 0.5 px from it and mirrors column 20.
    EXPECT_EQ(Grey(69, y), 255);
    EXPECT_NEAR(Grey(79, y), 13, 1);
    EXPECT_EQ(Grey(80, y), 0);
    for (int x = 20; x < 30; ++x) EXPECT_LT(Grey(x, y), Grey(x + 1, y)) << x;
    EXPECT_NEAR(Grey(24, 14), 255 * 0.45 * 0.45, 1);  // the corner fades both ways
}

TEST_F(OffscreenFrame, NestedClipsIntersectAndPopBack) {
    frame.PushClip({10, 0, 40, 80}, 0);
    frame.PushClip({30, 0, 40, 80}, 0);
    frame.FillRoundedRect({0, 0, 100, 80}, kWhite, 0);
    frame.PopClip();
    // After one pop the outer clip must hold again. Red from column 10 to 49 shows that the
    // narrower overlap of 30 to 49 is gone, and black at 9 and 50 that clipping has not ended
    // altogether.
    frame.FillRoundedRect({0, 0, 100, 80}, kRed, 0);
    frame.PopClip();
    EXPECT_EQ(At(9, 5), kBlackPixel);
    EXPECT_EQ(At(10, 5), kRedPixel);
    EXPECT_EQ(At(49, 5), kRedPixel);
    EXPECT_EQ(At(50, 5), kBlackPixel);
}

TEST_F(OffscreenFrame, ClipAlsoCutsMasks) {
    frame.PushClip({0, 0, 30, 80}, 0);
    // Would reach column 49 unclipped; the exclusive right bound of 30 means that the last ink is
    // in column 29.
    frame.DrawSprite("dot", {10, 10, 40, 40}, kWhite);
    frame.PopClip();
    FrameInk ink = FrameInk::Of(frame, kBlackPixel);
    EXPECT_EQ(ink.left, 10);
    EXPECT_EQ(ink.right, 30);
}

TEST_F(OffscreenFrame, EachSpriteHasInkInsideItsSquareOnly) {
    // The rectangle is centred vertically in the frame of height 80, so its bounds of 20 and 60
    // are the same in image rows as in bottom-left coordinates.
    const Rect wide{10, 20, 80, 40};  // the sprites fit the 40x40 square in its middle
    int previousCount = -1;
    for (const char* name : {"dot", "check", "backspace", "star"}) {
        SCOPED_TRACE(name);
        frame.BeginFrame(kBlack);
        frame.DrawSprite(name, wide, kWhite);
        FrameInk ink = FrameInk::Of(frame, kBlackPixel);
        EXPECT_GT(ink.count, 200);
        // Compares with the sprite just before, so two neighbours in the list drawn with one shape
        // would fail; the starting -1 lets the first one pass.
        EXPECT_NE(ink.count, previousCount);
        EXPECT_GE(ink.left, 30);
        EXPECT_LE(ink.right, 70);
        EXPECT_GE(ink.top, 20);
        EXPECT_LE(ink.bottom, 60);
        previousCount = ink.count;
    }
}

TEST_F(OffscreenFrame, UnknownSpriteDrawsNothingAndWarnsOnce) {
    testing_support::LogCapture log;
    log.Expect(LogLevel::Warning, "\"no-such-sprite\"");
    frame.DrawSprite("no-such-sprite", {0, 0, 40, 40}, kWhite);
    frame.DrawSprite("no-such-sprite", {0, 0, 40, 40}, kWhite);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(FrameInk::Of(frame, kBlackPixel).count, 0);
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string, so
// callers must check the size before they trust that two results are equal.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class PngOutput : public testing::Test {
protected:
    // Shapes, text, a sprite and clips: every drawing path once.
    static void DrawScene(OffscreenRenderer& renderer) {
        renderer.BeginFrame({0.96f, 0.94f, 0.90f, 1});
        renderer.FillRoundedRect({20, 20, 280, 120}, {0.18f, 0.37f, 0.31f, 1}, 16);
        renderer.FillHorizontal({20, 160, 280, 20}, {0.85f, 0.45f, 0.30f, 1}, 0.37f, 10);
        renderer.FillRadial({20, 200, 80, 80}, {0.91f, 0.72f, 0.29f, 0.8f}, 0.65f, 40);
        renderer.DrawSprite("star", {120, 200, 80, 80}, {0.2f, 0.2f, 0.6f, 1});
        renderer.PushAlpha(0.7f);
        renderer.PushClip({0, 40, 320, 80}, 12);
        const TextStyle title{32, FontStyle::Bold, TextAnchor::MiddleCenter, kWhite};
        renderer.DrawText("Ёлка и ёжик", {20, 20, 280, 120}, title);
        renderer.PopClip();
        renderer.PopAlpha();
        const TextStyle caption{24, FontStyle::Normal, TextAnchor::UpperLeft, kBlack};
        renderer.DrawText("Уровень 12", {0, 300, 320, 60}, caption);
        renderer.EndFrame();
    }

    testing_support::TempFolder temp;
    // Must stay below temp: members are initialised in the order they are declared, and this one
    // reads the folder's path.
    const std::filesystem::path folder = temp.path();
};

TEST_F(PngOutput, SceneIsDrawnAndByteIdenticalFromFreshAndCachedRenderers) {
    OffscreenRenderer first(320, 400), second(320, 400);
    DrawScene(first);
    first.SavePng(folder / "first.png");
    DrawScene(second);
    DrawScene(second);  // from the caches this time
    second.SavePng(folder / "second.png");

    // The large panel alone covers 280 × 120 = 33600 pixels less its corners, so a blank or mostly
    // lost scene fails here. The top left pixel serves as the background, since nothing is drawn
    // there.
    EXPECT_GT(FrameInk::Of(first, first.PixelAt(0, 0)).count, 30000);
    std::string bytes = ReadBytes(folder / "first.png");
    EXPECT_GT(bytes.size(), 1000u);
    EXPECT_EQ(bytes, ReadBytes(folder / "second.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "first.png.tmp"));
}

TEST_F(PngOutput, SavedImageHasTheFrameUprightAndInItsColours) {
    OffscreenRenderer renderer(40, 30);
    renderer.BeginFrame({0, 0, 1, 1});
    renderer.FillRoundedRect({0, 0, 10, 10}, kRed, 0);
    renderer.SavePng(folder / "frame.png");

    SDL_Surface* loaded = IMG_Load((folder / "frame.png").c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Converting to RGB24 fixes the layout at three bytes a pixel in the order red, green, blue,
    // whatever format the loader chose.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgb, nullptr);
    auto pixel = [&](int column, int row) {
        // Steps between rows by pitch, because SDL may pad a row beyond width × 3 bytes.
        const uint8_t* p = static_cast<const uint8_t*>(rgb->pixels) + row * rgb->pitch + column * 3;
        return Pixel{p[0], p[1], p[2]};
    };
    EXPECT_EQ(rgb->w, 40);
    EXPECT_EQ(rgb->h, 30);
    // The square was filled at the bottom left, so it must show in the last row of the file.
    EXPECT_EQ(pixel(0, 29), kRedPixel);
    EXPECT_EQ(pixel(0, 0), (Pixel{0, 0, 255}));
    SDL_FreeSurface(rgb);
}

TEST_F(PngOutput, FailedSaveNamesTheFileAndLeavesNothing) {
    OffscreenRenderer renderer(10, 10);
    renderer.BeginFrame(kBlack);
    // The parent folder is never created, which makes the save fail.
    const std::filesystem::path target = folder / "missing-folder" / "frame.png";
    try {
        renderer.SavePng(target);
        FAIL() << "saving into a missing folder succeeded";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(target.string()), std::string::npos) << error.what();
    }
    // Neither the target, a temporary file nor the missing folder itself may be left behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

}  // namespace
