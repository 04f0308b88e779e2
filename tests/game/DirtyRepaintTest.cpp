/*
 * Plays through the menu and a level and, after a step, compares the frame kept up by partial
 * repaints with one painted whole, both saved as PNG. The render hook repaints changes whenever
 * the world renders, and paintWhole tells it to paint the second frame from the same layout as
 * well. Size and background are the same for both, so a difference points at a repaint that missed
 * something.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/UiPainter.h"
#include "engine/render/UiRepainter.h"
#include "engine/ui/UI.h"
#include "tests/game/LevelSceneFixture.h"

using namespace engine;

namespace {

constexpr Color kBackground{0, 0, 0, 1};

// Every frame repaints what changed into one frame kept between frames, as the
// window does; after each step of play one more frame also paints the whole
// picture into another, and the two must be the same image.
class DirtyRepaintTest : public testing_support::LevelSceneFixture {
protected:
    DirtyRepaintTest() {
        world->SetStageHook(World::Stage::Render, [this] {
            // The repainter is handed the layout function itself and keeps its own state between
            // frames, so nothing else may paint into kept.
            repainter.RepaintChanges(kept, kBackground, &UI::GraphicsAsLaidOut);
            if (paintWhole) UiPainter::Paint(whole, kBackground, UI::GraphicsAsLaidOut());
        });
    }

    std::string Png(const OffscreenRenderer& renderer, const char* name) const {
        renderer.SavePng(folder / name);
        return folder.Read(name);
    }

    void ExpectSameImage(const char* after) {
        // Raised only around this run, so whole shows the same moment as the last repaint of kept.
        paintWhole = true;
        ui().RunFrames();
        paintWhole = false;
        // Compared inside EXPECT_TRUE so that a failure does not print the bytes of two PNG files.
        EXPECT_TRUE(Png(kept, "kept.png") == Png(whole, "whole.png")) << "after " << after;
    }

    OffscreenRenderer kept{1080, 1920};
    OffscreenRenderer whole{1080, 1920};
    UiRepainter repainter;
    bool paintWhole = false;
};

TEST_F(DirtyRepaintTest, RepaintingWhatChangedGivesTheWholePaintsPixels) {
    // The main word has two м and three а, enough to tap мам and then а, which completes the
    // target мама.
    WriteLevels({"грамматика\tмама рама тик акт мат"});
    SceneManager::LoadScene("menu");
    ui().RunFrames(170);
    ExpectSameImage("the loader's fade over the menu");
    ui().Drag({900, 1000}, {200, 1000}, 12);
    ui().RunFrames(30);
    ExpectSameImage("the menu scrolled");
    ui().Drag({200, 1000}, {900, 1000}, 12);
    ui().RunFrames(30);
    ExpectSameImage("the menu scrolled back, the page shown before going out of view again");
    EnterLevel(0);
    ui().RunFrames(170);
    ExpectSameImage("entering the level");
    TapLetters("мам");
    ExpectSameImage("letters tapped");
    TapLetters("а");
    Check();
    ui().RunFrames(60);
    ExpectSameImage("a word opened");
    ui().Drag({540, 1200}, {140, 1200}, 12);
    ui().RunFrames(60);
    ExpectSameImage("the pages dragged");
}

}  // namespace
