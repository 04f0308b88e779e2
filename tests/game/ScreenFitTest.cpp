/*
 * Checks that the menu, the level and their popups fit a range of screens, in both the main and
 * the classic scenes, and stay easy to tap and read. ForEachView opens each view, then each popup
 * alone, and hands the dumped elements to a test's own check. The geometry tests work on those
 * rectangles; the contrast test instead replays the list of drawn graphics to work out the colours
 * at a point. Levels have to be written before a scene is loaded, and the loader's overlay must be
 * gone before the level is measured.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>

#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiTreeDump.h"
#include "game/classic/help.h"
#include "game/shell/PopupManager.h"
#include "game/shell/SceneLoaderController.h"
#include "tests/game/LevelSceneFixture.h"

using namespace engine;
using namespace wordgame;

namespace {

struct Element {
    std::string path;
    Rect rect;  // pixels from the top-left corner, as dump-ui writes them
    bool clickable;
};

// What dump-ui writes, read back.
std::vector<Element> Dumped() {
    std::vector<Element> elements;
    for (const auto& entry : nlohmann::json::parse(UiTreeDump::Json())) {
        const auto& r = entry["rect"];
        // The dump writes a rectangle as an array in the order x, y, width, height.
        elements.push_back({entry["path"], {r[0], r[1], r[2], r[3]}, entry["clickable"]});
    }
    return elements;
}

// Rectangles must share more than half a pixel in both directions to count as overlapping. If a
// ends at 100, a neighbour starting at 99.6 only touches it (100.1 is not below 100), while one
// starting at 99 overlaps.
bool Overlap(const Rect& a, const Rect& b) {
    constexpr float kTouching = 0.5f;
    return a.x + kTouching < b.x + b.width && b.x + kTouching < a.x + a.width && a.y + kTouching < b.y + b.height &&
           b.y + kTouching < a.y + a.height;
}

// Each edge may stick out by half a pixel, so a left edge at -0.4 still counts as inside a screen
// starting at 0.
bool Within(const Rect& inner, const Rect& outer) {
    constexpr float kRounding = 0.5f;
    return inner.x >= outer.x - kRounding && inner.y >= outer.y - kRounding &&
           inner.x + inner.width <= outer.x + outer.width + kRounding &&
           inner.y + inner.height <= outer.y + outer.height + kRounding;
}

bool Contains(const std::string& path, const char* part) { return path.find(part) != std::string::npos; }

// The pages beyond the shown one lie outside on purpose, under their scroll view's mask.
bool InScrolledContent(const Element& element) {
    return element.path.ends_with("/Content") || Contains(element.path, "/Content/");
}

class ScreenFitTest : public testing_support::LevelSceneFixture {
protected:
    // A 14-letter word, the widest main-word row of the shipped sets, with
    // targets enough for three pages of the classic level.
    static std::string LongWordLevel() {
        // The 13 different letters of the word, which has "т" twice. Pairing each with the one
        // `shift` places on gives 13 new pairs per round, starting with "эл", so 45 targets take
        // three full rounds and six pairs of a fourth. Shift starts at 1 because 0 would double a
        // letter the word may hold only once.
        const std::vector<std::string> letters = {"э", "л", "е", "к", "т", "р", "о", "с", "а", "н", "ц", "и", "я"};
        std::string line = "электростанция\t";
        int made = 0;
        for (size_t shift = 1; made < 45; ++shift)
            for (size_t i = 0; i < letters.size() && made < 45; ++i)
                line += (made++ ? " " : "") + letters[i] + letters[(i + shift) % letters.size()];
        return line;
    }
};

enum class FrontEnd { Main, Classic };

class FrontEndFitTest : public ScreenFitTest, public testing::WithParamInterface<FrontEnd> {
protected:
    FrontEndFitTest() {
        // The scenes are chosen in the constructor, before ForEachView loads the first of them.
        if (GetParam() == FrontEnd::Classic) UseClassicScenes();
    }

    // Each view of the menu and the level: as it opens, then with each of its popups open alone.
    template <class Check>
    void ForEachView(Check check) {
        WriteLevels({LongWordLevel()});
        SceneManager::LoadScene("menu");
        ui().RunFrames(3);
        CheckWithPopups("menu", check);
        EnterLevel(0);
        // Until the loader's overlay has gone: while it fades its title is neither shown nor hidden.
        auto& overlay = *ui().FindComponent<SceneLoaderController>()->canvasGroup;
        // The limit of 600 frames keeps an overlay that never clears from hanging the test.
        for (int frame = 0; frame < 600 && overlay.alpha > 0; ++frame) ui().RunFrames();
        CheckWithPopups("level", check);
    }

    // The popup layers' popups, and the classic level's get-more-tips panel.
    static std::vector<GameObject*> Popups() {
        std::vector<GameObject*> popups;
        // Passing true includes inactive objects, without which closed popups and the panels that
        // hold them would be missed.
        for (auto* layer : Object::FindObjectsOfType<Project::UI::PopupManager>(true))
            for (size_t i = 0; i < layer->gameObject().childCount(); ++i)
                popups.push_back(&layer->gameObject().GetChild(i));
        for (auto* tips : Object::FindObjectsOfType<help>(true))
            if (tips->addHelp) popups.push_back(tips->addHelp.get());
        return popups;
    }

    template <class Check>
    void CheckWithPopups(const std::string& view, Check check) {
        // The check runs while the view is on screen, so it may also query the live UI and not
        // just the dump it is given. Its last argument says whether a popup is open.
        check(view, Dumped(), false);
        for (GameObject* popup : Popups()) {
            popup->SetActive(true);
            // The popup gets two frames to settle before it is measured, and is hidden again
            // afterwards so that the next one is seen alone.
            ui().RunFrames(2);
            check(view + ", " + popup->name(), Dumped(), true);
            popup->SetActive(false);
        }
    }
};

INSTANTIATE_TEST_SUITE_P(FrontEnds, FrontEndFitTest, testing::Values(FrontEnd::Main, FrontEnd::Classic),
                         [](const auto& info) { return info.param == FrontEnd::Main ? "Main" : "Classic"; });

// The word grids and the level pages: the main scenes' masks, the classic scenes' page areas.
bool IsGrid(const Element& element) {
    return Contains(element.path, "GridMask") || Contains(element.path, "LevelsMask") ||
           element.path.ends_with("/Pages");
}

TEST_P(FrontEndFitTest, EveryScreenShowsTheWholeMenuLevelAndPopupsWithoutOverlap) {
    struct ScreenSize {
        int width, height;
    };
    for (ScreenSize screen : {ScreenSize{720, 1280}, {1080, 2400}, {1600, 2560}, {1920, 1080}, {1280, 800}}) {
        // The size is set before the views are loaded, so each is built for that screen; resizing
        // an open view is tested separately.
        world->screen().SetSize(screen.width, screen.height);
        Rect whole{0, 0, float(screen.width), float(screen.height)};
        ForEachView([&](const std::string& view, const std::vector<Element>& elements, bool popupOpen) {
            SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " " + view);
            std::vector<const Element*> controls, grids;
            for (const Element& element : elements) {
                if (InScrolledContent(element)) continue;
                EXPECT_TRUE(Within(element.rect, whole)) << element.path << " leaves the screen";
                if (element.clickable) controls.push_back(&element);
                if (IsGrid(element)) grids.push_back(&element);
            }
            // Without this an empty dump would pass, since every other check runs over the
            // elements found.
            EXPECT_FALSE(controls.empty());
            for (size_t a = 0; a < controls.size(); ++a) {
                // Starting at a + 1 compares each pair once and no control with itself.
                for (size_t b = a + 1; b < controls.size(); ++b) {
                    EXPECT_FALSE(Overlap(controls[a]->rect, controls[b]->rect))
                        << controls[a]->path << " overlaps " << controls[b]->path;
                }
                for (const Element* grid : grids) {
                    // The added slash limits the match to real descendants: a sibling whose name
                    // merely begins like the grid's would otherwise count as lying on it.
                    bool onIt = controls[a]->path.starts_with(grid->path + "/");  // a level button of the page
                    // An open popup may cover the grid, so its buttons are held only to not
                    // overlapping other controls.
                    if (!popupOpen && !onIt) {
                        EXPECT_FALSE(Overlap(controls[a]->rect, grid->rect)) << controls[a]->path;
                    }
                }
            }
        });
    }
}

TEST_F(ScreenFitTest, AWindowResizedAcrossTheSquareRearrangesAtOnce) {
    WriteLevels({LongWordLevel()});
    EnterLevel(0);
    // True when the controls begin at or beyond the grid's right edge, which tells the landscape
    // arrangement from the stacked one.
    auto sideBySide = [&] {
        Rect grid = ui().ScreenRect(*ui().Find("WordGridMask"));
        Rect controls = ui().ScreenRect(*ui().Find("Actions"));
        return controls.x >= grid.x + grid.width;
    };
    EXPECT_FALSE(sideBySide()) << "portrait: the controls below the grid";
    world->screen().SetSize(1920, 1080);
    // A single frame is allowed after each resize, so a layout that catches up later fails.
    ui().RunFrames(1);
    EXPECT_TRUE(sideBySide());
    world->screen().SetSize(2400, 1080);  // twice as wide as tall: scaled by the height
    ui().RunFrames(1);
    EXPECT_TRUE(sideBySide());
    world->screen().SetSize(900, 1600);
    ui().RunFrames(1);
    EXPECT_FALSE(sideBySide());
}

// ---- touch targets and contrast on the reference phone -----------------------

constexpr float kPixelsPerDp = 3;  // 1080 px over the reference phone's 360 dp

bool OnMainWordRow(const Element& element) { return Contains(element.path, "/MainWord/"); }

TEST_P(FrontEndFitTest, TouchTargetsAreAtLeast48DpAndTheMainWordRowSpansItsWidth) {
    // The screen size is not set here: the test relies on the fixture starting at 1080 by 1920, to
    // which kPixelsPerDp belongs.
    Rect whole{0, 0, 1080, 1920};
    ForEachView([&](const std::string& view, const std::vector<Element>& elements, bool) {
        SCOPED_TRACE(view);
        std::optional<Rect> row;
        // The bounds start inside out, left at the screen's right edge and right at 0, so they
        // stay that way if no letter is found and lettersShown comes out false.
        float lettersLeft = whole.width, lettersRight = 0;
        for (const Element& element : elements) {
            if (element.path.ends_with("/MainWord")) row = element.rect;
            // Controls that reach past the screen are skipped, such as those on pages waiting to
            // be scrolled in.
            if (!element.clickable || !Within(element.rect, whole)) continue;
            float widthDp = element.rect.width / kPixelsPerDp, heightDp = element.rect.height / kPixelsPerDp;
            // Fourteen letters across at most 1080 px get about 77 px each, under 26 dp, so they
            // cannot be 48 dp wide. They are held to a height of 40 dp, or 120 px, and together to
            // the full width of the row. Other controls need 144 px both ways.
            if (OnMainWordRow(element)) {
                EXPECT_GE(heightDp, 40) << element.path;
                lettersLeft = std::min(lettersLeft, element.rect.x);
                lettersRight = std::max(lettersRight, element.rect.x + element.rect.width);
            } else {
                EXPECT_GE(std::min(widthDp, heightDp), 48)
                    << element.path << " " << widthDp << "x" << heightDp << " dp";
            }
        }
        bool lettersShown = lettersRight > lettersLeft;  // a popup over them takes their taps
        if (row && lettersShown) {
            EXPECT_GE(lettersRight - lettersLeft, row->width - 1) << "the letters take the row's width";
        }
    });
}

float Channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(Color c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }
// The lighter colour goes on top whichever argument it is, so the order does not matter. The ratio
// runs from 1 for equal colours to 1.05 / 0.05 = 21 for black and white.
float Contrast(Color a, Color b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// Blends a colour over an opaque one; its own alpha and the inherited one multiply. White at alpha
// 0.5 in a group at 0.5 over black gives 0.25 in each channel.
Color Over(Color below, Color above, float alpha) {
    float a = above.a * alpha;
    return {below.r + (above.r - below.r) * a, below.g + (above.g - below.g) * a, below.b + (above.b - below.b) * a, 1};
}

bool Shows(const DrawnGraphic& drawn, Vector2 point) {
    return drawn.alpha > 0 && drawn.screenRect.Contains(point) && (!drawn.clip || drawn.clip->Contains(point));
}

// The colour the graphics drawn before `index` leave at `point`.
Color Behind(const std::vector<DrawnGraphic>& drawn, size_t index, Vector2 point) {
    // Starts from opaque black and paints upwards in draw order, so a later opaque graphic hides
    // what came before. Texts are left out because their rectangle is mostly gaps between the
    // glyphs, not solid colour.
    Color seen{0, 0, 0, 1};
    for (size_t i = 0; i < index; ++i)
        if (!dynamic_cast<const Text*>(drawn[i].graphic) && Shows(drawn[i], point))
            seen = Over(seen, drawn[i].graphic->color, drawn[i].alpha);
    return seen;
}

// A control a finger can press; the page dots only show where the pages are.
bool Pressable(const DrawnGraphic& drawn) {
    auto* control = drawn.graphic->GetComponent<Selectable>();
    return drawn.raycastable && control && control->IsInteractable();
}

TEST_P(FrontEndFitTest, TextHasContrastOf4_5AndControlsOf3) {
    ForEachView([&](const std::string& view, const std::vector<Element>&, bool) {
        SCOPED_TRACE(view);
        std::vector<DrawnGraphic> drawn = UI::GraphicsInDrawOrder();
        for (size_t i = 0; i < drawn.size(); ++i) {
            Graphic& graphic = *drawn[i].graphic;
            Vector2 centre = drawn[i].screenRect.center();
            // Only the centre is sampled, so a graphic that is transparent or clipped there is
            // passed over.
            if (!Shows(drawn[i], centre)) continue;
            Color behind = Behind(drawn, i, centre);
            std::string path = graphic.gameObject().path();
            // The colour is judged as it looks after blending, so half-transparent text has less
            // contrast than its nominal colour suggests.
            Color seen = Over(behind, graphic.color, drawn[i].alpha);
            if (auto* text = dynamic_cast<Text*>(&graphic)) {
                // An empty text draws no glyphs, so its colour need not stand out.
                if (!text->text.get().empty()) {
                    EXPECT_GE(Contrast(seen, behind), 4.5f) << path << " \"" << text->text << "\"";
                }
            } else if (Pressable(drawn[i])) {
                auto* image = dynamic_cast<Image*>(&graphic);
                // An outlined button may be filled with nearly the colour behind it, since its
                // outline marks where it is; without an outline the fill itself has to reach the
                // ratio.
                Color edge =
                    image && image->outlineWidth > 0 ? Over(behind, image->outlineColor, drawn[i].alpha) : seen;
                EXPECT_GE(Contrast(edge, behind), 3.f) << path;
            }
        }
    });
}

}  // namespace
