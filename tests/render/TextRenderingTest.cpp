/*
 * Draws text with an offscreen renderer and judges it by the pixels: how many are inked and where
 * that ink begins and ends. The fixture's Draw clears a 320x200 frame to black, writes white text
 * and measures what differs from black; tests that need other shapes or the renderer's text cache
 * drive the frame directly. Rectangles have y growing up from the bottom, while pixels and ink use
 * image rows growing down, so expected rows are flipped against the height of 200. The last test
 * constructs renderers from absent or broken font files and reads the exception.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/render/OffscreenRenderer.h"
#include "tests/render/FrameInk.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using render_testing::FrameInk;

namespace {

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Pixel kBlackPixel{0, 0, 0};

TextStyle Style(int size, TextAnchor anchor = TextAnchor::MiddleCenter, FontStyle fontStyle = FontStyle::Normal) {
    return {size, fontStyle, anchor, kWhite};
}

class TextFrame : public testing::Test {
protected:
    // Begins a new frame on each call, so results of successive calls can be compared without ink
    // left from the one before. The background must match the colour given to FrameInk::Of, or the
    // background itself would count as ink.
    FrameInk Draw(std::string_view text, Rect rect, const TextStyle& style) {
        frame.BeginFrame(kBlack);
        frame.DrawText(text, rect, style);
        return FrameInk::Of(frame, kBlackPixel);
    }

    OffscreenRenderer frame{320, 200};
};

TEST_F(TextFrame, TextChangesOnlyPixelsInsideItsRect) {
    auto drawShapes = [&] {
        frame.BeginFrame(kBlack);
        frame.FillRoundedRect({10, 10, 300, 180}, {0.2f, 0.4f, 0.3f, 1}, 12);
    };
    drawShapes();
    std::vector<Pixel> without;
    for (int row = 0; row < 200; ++row)
        for (int column = 0; column < 320; ++column) without.push_back(frame.PixelAt(column, row));
    // The same shapes are drawn again from a cleared frame, so a pixel that differs from the first
    // pass can only come from the text.
    drawShapes();
    frame.DrawText("Слово", {60, 50, 200, 100}, Style(40));  // image rows 50..150

    int changed = 0;
    for (int row = 0; row < 200; ++row) {
        for (int column = 0; column < 320; ++column) {
            // The first pass was stored row by row, so column 60 of row 50 is element 50 * 320 +
            // 60 = 16060.
            if (frame.PixelAt(column, row) == without[row * 320 + column]) continue;
            ++changed;
            EXPECT_TRUE(column >= 60 && column < 260 && row >= 50 && row < 150) << column << "," << row;
        }
    }
    // Without a lower bound the test would also pass when no text is drawn.
    EXPECT_GT(changed, 400);
}

TEST_F(TextFrame, CyrillicCapitalsHaveInkAndYoKeepsItsDots) {
    EXPECT_GT(Draw("ЁЖИК", {0, 0, 320, 200}, Style(40)).count, 800);

    struct Pair {
        const char* withDots;
        const char* without;
    };
    for (Pair pair : {Pair{"Ё", "Е"}, Pair{"ё", "е"}}) {
        SCOPED_TRACE(pair.withDots);
        FrameInk yo = Draw(pair.withDots, {0, 0, 320, 200}, Style(60, TextAnchor::LowerCenter));
        FrameInk ye = Draw(pair.without, {0, 0, 320, 200}, Style(60, TextAnchor::LowerCenter));
        EXPECT_GT(yo.count, ye.count);
        // Rows grow downwards, so a smaller top is higher: the dots must reach at least four rows
        // above the plain letter. Size, anchor and rectangle are the same for both letters.
        EXPECT_LT(yo.top, ye.top - 3);    // dots above the letter
        EXPECT_EQ(yo.bottom, ye.bottom);  // on the same baseline
    }
}

TEST_F(TextFrame, FontSizeIsTheEmSizeInPixels) {
    // DejaVu Sans capitals are 0.73 em tall.
    for (int size : {20, 40, 80}) {
        SCOPED_TRACE(size);
        // The expected heights are 14.6, 29.2 and 58.4 pixels. The tolerance stays at two pixels,
        // so the largest size is the strictest check of the scale.
        EXPECT_NEAR(Draw("Н", {0, 0, 320, 200}, Style(size)).height(), 0.73 * size, 2);
    }
}

TEST_F(TextFrame, BoldHasMoreInkThanRegular) {
    int regular = Draw("Подсказка", {0, 0, 320, 200}, Style(30)).count;
    int bold = Draw("Подсказка", {0, 0, 320, 200}, Style(30, TextAnchor::MiddleCenter, FontStyle::Bold)).count;
    EXPECT_GT(bold, regular * 1.2);
}

TEST_F(TextFrame, AnchorPlacesTheTextInItsThirdOfTheRect) {
    struct Case {
        TextAnchor anchor;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 upper, 1 middle, 2 lower
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},  {TextAnchor::UpperCenter, 1, 0},  {TextAnchor::UpperRight, 2, 0},
        {TextAnchor::MiddleLeft, 0, 1}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
        {TextAnchor::LowerLeft, 0, 2},  {TextAnchor::LowerCenter, 1, 2},  {TextAnchor::LowerRight, 2, 2},
    };
    const Rect rect{20, 20, 270, 150};  // image columns 20..290, rows 30..180
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        FrameInk ink = Draw("ЖЖ", rect, Style(30, c.anchor));
        // A third of the rectangle is 90 columns or 50 rows: a centre at column 155 gives 135 / 90
        // = 1.5, cut to 1. The cast cuts towards zero, so a centre just left of the rectangle
        // would also give 0; the edge checks below catch that.
        EXPECT_EQ(static_cast<int>((ink.centreX() - 20) / 90), c.column);
        EXPECT_EQ(static_cast<int>((ink.centreY() - 30) / 50), c.row);
        EXPECT_GE(ink.left, 20);
        EXPECT_LE(ink.right, 290);
        EXPECT_GE(ink.top, 30);
        EXPECT_LE(ink.bottom, 180);
    }
}

TEST_F(TextFrame, LongTextWrapsByWordsAtTheRectWidth) {
    const char* text = "открой все слова";
    FrameInk oneLine = Draw(text, {0, 0, 320, 200}, Style(20));
    FrameInk wrapped = Draw(text, {110, 0, 100, 200}, Style(20));  // one word a line
    EXPECT_LT(oneLine.height(), 30);
    EXPECT_GT(wrapped.height(), 2 * 20 + 10);
    EXPECT_GE(wrapped.left, 110);
    EXPECT_LE(wrapped.right, 210);
    EXPECT_NEAR(wrapped.count, oneLine.count, oneLine.count / 20);  // the same glyphs, rearranged
}

TEST_F(TextFrame, LineBreaksStartNewLines) {
    int oneLine = Draw("да нет", {0, 0, 320, 200}, Style(20)).height();
    // The same letters with a break in place of the space must grow by at least the font size.
    EXPECT_GE(Draw("да\nнет", {0, 0, 320, 200}, Style(20)).height(), oneLine + 20);
}

// The area comes from the lines' sizes alone, unrasterised: it must still hold
// every pixel the text inks, also where lines run over the rectangle.
TEST_F(TextFrame, TheTextAreaHoldsEveryPixelTheTextInks) {
    struct Case {
        const char* text;
        Rect rect;
        TextStyle style;
    };
    // The cases cover wrapping, an empty line between two breaks, a long word with no space to
    // break at, and a fractional origin with a rectangle 10 high for letters of size 30.
    const Case cases[] = {
        {"Уровень 12", {20, 20, 280, 160}, Style(24)},
        {"да нет и снова да, и ещё раз нет", {100, 40, 120, 120}, Style(20, TextAnchor::UpperLeft)},
        {"первая\n\nтретья строка", {40, 30, 240, 140}, Style(18, TextAnchor::LowerRight, FontStyle::Bold)},
        {"Длинноесловобезпробелов", {140, 80, 40, 40}, Style(22)},
        {"ёЁйЙ", {150.5f, 90.25f, 20, 10}, Style(30, TextAnchor::UpperCenter, FontStyle::Bold)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FrameInk ink = Draw(c.text, c.rect, c.style);
        Rect area = frame.TextArea(c.text, c.rect, c.style);
        ASSERT_GT(ink.count, 0);
        EXPECT_GE(ink.left, area.x);
        EXPECT_LE(ink.right, area.x + area.width);
        // For y 40 and height 120 the area spans rows 200 - 160 = 40 to 200 - 40 = 160.
        EXPECT_GE(ink.top, frame.height() - (area.y + area.height));  // image rows run down
        EXPECT_LE(ink.bottom, frame.height() - area.y);
    }
}

TEST_F(TextFrame, LabelsAreRasterisedOnceAndDroppedWhenNoLongerDrawn) {
    for (int i = 0; i < 10; ++i) {
        frame.BeginFrame(kBlack);
        frame.DrawText("Уровень 1", {0, 0, 320, 200}, Style(20));
        frame.DrawText("Меню", {0, 0, 320, 200}, Style(20));
    }
    // Twenty draws leave two entries, because a repeated text of the same size reuses its own. A
    // new anchor adds none, a new size does.
    EXPECT_EQ(frame.cachedTextCount(), 2u);
    frame.DrawText("Меню", {0, 0, 320, 200}, Style(20, TextAnchor::UpperLeft));  // placing is not rasterising
    EXPECT_EQ(frame.cachedTextCount(), 2u);
    frame.DrawText("Меню", {0, 0, 320, 200}, Style(24));
    EXPECT_EQ(frame.cachedTextCount(), 3u);

    // Only one label is drawn from here on; the run is long enough for the two unused entries to
    // be dropped.
    for (int i = 0; i < 400; ++i) {
        frame.BeginFrame(kBlack);
        frame.DrawText("Меню", {0, 0, 320, 200}, Style(20));
    }
    EXPECT_EQ(frame.cachedTextCount(), 1u);
}

TEST(FontFilesTest, MissingOrBrokenFontStopsTheRendererNamingTheFile) {
    testing_support::TempFolder folder;
    const auto notAFont = folder.path() / "notes.ttf";
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // renderer opens the file.
    std::ofstream(notAFont) << "not a font";
    const FontFiles dejavu;
    struct Case {
        FontFiles files;
        std::string named;
        std::string reason;
    };
    // Each case spoils one of the two fonts and keeps the other, so the message has to name the
    // right one. An absent file and an unreadable one give different reasons.
    const Case cases[] = {
        {{folder.path() / "Missing.ttf", dejavu.bold}, (folder.path() / "Missing.ttf").string(), "not found"},
        {{dejavu.regular, folder.path() / "MissingBold.ttf"},
         (folder.path() / "MissingBold.ttf").string(),
         "not found"},
        {{notAFont, dejavu.bold}, notAFont.string(), "cannot open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        try {
            OffscreenRenderer renderer(10, 10, c.files);
            // Reached only if the constructor accepted the fonts; the loop still goes on to the
            // next case.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            std::string message = error.what();
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
}

}  // namespace
