#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/TextInkMeasure.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "tests/game/LevelSceneFixture.h"

using namespace engine;

namespace {

constexpr Color kBackground{0, 0, 0, 1};

// With texts measuring their ink, as in the program, the draw list passes over
// the graphics and subtrees that draw nowhere on screen. Painted, it must give
// the pixels of the list made with no measure, which passes over no text.
class DrawListPassOverTest : public testing_support::LevelSceneFixture {
protected:
    std::string Png(const std::vector<DrawnGraphic>& graphics, const char* name) {
        UiPainter::Paint(renderer, kBackground, graphics);
        renderer.SavePng(folder / name);
        return folder.Read(name);
    }

    void ExpectTheWholeListsPixels(const char* after) {
        const std::vector<DrawnGraphic> passedOver = UI::GraphicsInDrawOrder();
        const std::string measured = Png(passedOver, "measured.png");
        ink.reset();
        const std::vector<DrawnGraphic> whole = UI::GraphicsInDrawOrder();
        const std::string unmeasured = Png(whole, "whole.png");
        ink.emplace(renderer);
        EXPECT_LT(passedOver.size(), whole.size()) << "after " << after;
        EXPECT_TRUE(measured == unmeasured) << "after " << after;
    }

    // The number of the first card of the second page.
    static Text& NumberOnTheSecondPage() {
        GameObject* content = GameObject::Find("Canvas/SafeArea/LevelsMask/Levels/Content");
        return *content->GetChild(16).GetComponentInChildren<Text>();
    }

    OffscreenRenderer renderer{1080, 1920};
    std::optional<TextInkMeasure> ink{renderer};
};

TEST_F(DrawListPassOverTest, PassingOverWhatDrawsNowhereKeepsEveryPixel) {
    WriteLevels(std::vector<std::string>(40, kGrammar));
    SceneManager::LoadScene("menu");
    ui().RunFrames(170);
    ExpectTheWholeListsPixels("the menu");

    // Centred on its card, the word runs over into the first page.
    NumberOnTheSecondPage().text = "Длинноесловобезединогопробела";
    ui().RunFrames(1);
    ExpectTheWholeListsPixels("a card of the next page given a word wider than a page");
    ui().Drag({900, 1000}, {860, 1000}, 4);
    ui().RunFrames(30);
    ExpectTheWholeListsPixels("a layout with the long word in place");

    ui().Drag({900, 1000}, {200, 1000}, 12);
    ui().RunFrames(30);
    ExpectTheWholeListsPixels("the next page scrolled into view");
}

}  // namespace
