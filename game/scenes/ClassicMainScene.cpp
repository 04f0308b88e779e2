/*
 * Builds the classic level scene in code. Build first creates the Level object with its builder,
 * controller and swipe components, loads the words for the current level type, and then lays out
 * the canvas from top to bottom. Helpers create the widgets and hand references to the components
 * that use them: zap receives the templates and containers, game the widgets it updates, and
 * functions the click handlers. The getMoreTips panel has to exist before the tip button, which
 * keeps a reference to it.
 */
#include "game/scenes/ClassicMainScene.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/classic/ClassicColors.h"
#include "game/classic/clickA.h"
#include "game/classic/clickSwitch.h"
#include "game/classic/clickWord.h"
#include "game/classic/game.h"
#include "game/classic/help.h"
#include "game/classic/swipe.h"
#include "game/classic/zap.h"
#include "game/level/functions.h"
#include "game/scenes/SceneStyle.h"
#include "game/scenes/UiBuilder.h"
#include "game/shell/SceneLoaderController.h"
#include "game/shell/ScreenTitle.h"
#include "game/state/LevelContent.h"

namespace wordgame {
namespace {

using namespace engine;
using S = SceneStyle;
using B = UiBuilder;

// Width shared by the header, pages, letter row and footer, so their edges line up.
constexpr float kWidth = 1040;
// Below the banner's band and the header, above the page switches; a group's five rows fill half of it.
constexpr float kPagesHeight = 864;
// Five rows and four gaps of 8 take 412 units, which fits the 428 of a group; a taller row must
// still keep within that.
constexpr float kRowHeight = 76;
constexpr int kGroups = 4;

// Closed letter boxes look plain; in tip mode they turn round.
constexpr const char* kClosedBox = "";
constexpr const char* kOfferedBox = "dot";

// Children keep their own widths and sit in the middle; callers that want another arrangement
// change the returned group.
HorizontalLayoutGroup& Row(GameObject& object, float spacing) {
    auto& row = object.AddComponent<HorizontalLayoutGroup>();
    row.spacing = spacing;
    row.childForceExpandWidth = false;
    row.childAlignment = TextAnchor::MiddleCenter;
    return row;
}

// ---- templates --------------------------------------------------------------

GameObject& LetterBoxTemplate() {
    GameObject& box = GameObject::CreateTemplate("A");
    box.AddComponent<RectTransform>();
    auto& size = box.AddComponent<LayoutElement>();
    // Boxes may shrink from 40 to 20 for long words: eleven with gaps of 4 take 480 of a group's
    // 510 units, while twelve would need 524.
    size.preferredWidth = 40;
    size.minWidth = 20;
    size.preferredHeight = 52;
    B::Fill(box, S::kClosedSlot, true, 6).sprite = kClosedBox;
    box.AddComponent<Button>().SetEnabled(false);  // tip mode enables it
    box.AddComponent<clickA>();
    // The tag lets other code find the letter boxes without holding references to them.
    box.SetTag("A");
    GameObject& letter = B::Stretched("Letter", box);
    B::Label(letter, "", 34, S::kInk);
    // The letter stays inactive inside its box, so a new box shows up closed.
    letter.SetActive(false);
    return box;
}

GameObject& WordRowTemplate() {
    GameObject& row = GameObject::CreateTemplate("word");
    row.AddComponent<RectTransform>();
    row.AddComponent<LayoutElement>().preferredHeight = kRowHeight;
    // The gap of 4 counts towards the width of a long word along with the boxes.
    auto& letters = Row(row, 4);
    // Replaces the centring set by Row, so words of different lengths start at the same left edge.
    letters.childAlignment = TextAnchor::MiddleLeft;
    letters.childForceExpandHeight = false;
    return row;
}

// Hidden, beside the pages it is copied into: two columns of two groups of five rows.
GameObject& PageTemplate(GameObject& pages) {
    GameObject& page = B::Stretched("panel", pages);
    for (int i = 0; i < kGroups; ++i) {
        // Groups run down the left column and then the right: 0 is top left, 1 bottom left, 2 top
        // right, 3 bottom right.
        float x = i < 2 ? 0.f : 1.f;
        float y = i % 2 == 0 ? 1.f : 0.f;
        // Each group is 510 wide and 428 high, which leaves 20 units between the columns and 8
        // between the upper and lower groups.
        GameObject& group = B::Placed("group" + std::to_string(i), page, {x, y}, {0, 0}, {kWidth / 2 - 10, kPagesHeight / 2 - 4});
        auto& column = group.AddComponent<VerticalLayoutGroup>();
        column.spacing = 8;
        // Rows keep their own height and gather at the top, so a group with few words is not
        // stretched to fill the space.
        column.childForceExpandHeight = false;
        column.childAlignment = TextAnchor::UpperLeft;
    }
    page.SetActive(false);
    return page;
}

// ---- the canvas -------------------------------------------------------------

void BuildHeader(GameObject& area, functions& actions, game& controller) {
    GameObject& header = B::Placed("Header", area, {0.5f, 1}, {0, -S::kBannerBand}, {kWidth, 150});
    Button& back = B::CaptionButton(B::Placed("BtnMenu", header, {0, 0.5f}, {0, 0}, {200, S::kTouchTarget}), "Меню", 36,
                                    S::kPrimary, S::kOnPrimary);
    back.onClick.Add(&actions, &functions::toMenu);
    // The controller gets the label itself; the text given here is a placeholder for it to
    // replace.
    controller.stats = &B::Label(B::Placed("Stats", header, {0.5f, 0.5f}, {0, 0}, {400, 90}), "0 / 0", 56, S::kInk,
                                 FontStyle::Bold);
}

// The count (its first child) keeps to the small sizes the tip button picks; a caption names it.
void BuildTipButton(GameObject& area, game& controller, GameObject& getMoreTips) {
    GameObject& object = B::Placed("help", area, {1, 1}, {0, -S::kBannerBand - 3}, {220, S::kTouchTarget});
    B::Fill(object, S::kPrimary, true, UiBuilder::kButtonRadius);
    object.AddComponent<Button>();
    auto& tips = object.AddComponent<help>();
    B::Label(B::Placed("Count", object, {0.5f, 0}, {0, 8}, {200, 40}), "3", 16, S::kTipCount, FontStyle::Bold);
    B::Label(B::Placed("Caption", object, {0.5f, 1}, {0, -10}, {200, 50}), "Подсказки", 32, S::kOnPrimary);
    // The two box looks match the templates: a closed letter is built with the same sprite that
    // the tip button uses for its inactive state.
    tips.activeButton = kOfferedBox;
    tips.noActiveButton = kClosedBox;
    tips.help1 = "";
    tips.help2 = "dot";
    // The panel is passed in because it belongs to the whole canvas, while this button sits in the
    // safe area.
    tips.addHelp = &getMoreTips;
    controller.help = &object;
}

GameObject& BuildPages(GameObject& area, zap& builder) {
    // The header above is 150 high, so an offset of 156 below the banner leaves a gap of 6.
    GameObject& pages = B::Placed("Pages", area, {0.5f, 1}, {0, -S::kBannerBand - 156}, {kWidth, kPagesHeight});
    // The page template sits under the pages object, while the row and letter templates are made
    // apart from the scene's tree.
    builder.panel = &PageTemplate(pages);
    builder.word = &WordRowTemplate();
    builder.A = &LetterBoxTemplate();

    GameObject& switches = B::Placed("Switches", area, {0.5f, 1}, {0, -1150}, {kWidth, S::kTouchTarget});
    Row(switches, 20);
    GameObject& first = B::LaidOut("switchButton", switches);
    first.AddComponent<LayoutElement>().preferredWidth = S::kTouchTarget;
    // This first switch is built in the shown page's colour; TurnToPageOf recolours the switches
    // when a found word lies on another page.
    B::Fill(first, ClassicColors::kShownPage, true).sprite = "dot";
    first.AddComponent<Button>();
    first.AddComponent<clickSwitch>();
    first.SetTag("switch");
    // The builder receives this one switch, which already carries the tag, sprite and click
    // component.
    builder.switchButton = &first;
    return pages;
}

void BuildComposition(GameObject& area, zap& builder, functions& actions) {
    Text& composed =
        B::Label(B::Placed("ComposedWord", area, {0.5f, 0}, {0, 530}, {kWidth, 90}), "", 64, S::kInk, FontStyle::Bold);
    // One label is shared: each letter button refers to it through t, and functions::resetWord
    // empties it.
    actions.composedWord = &composed;
    GameObject& row = B::Placed("MainWord", area, {0.5f, 0}, {0, 400}, {kWidth, 120});
    Row(row, 8).childForceExpandWidth = true;  // the letters share the row's width
    GameObject& letter = B::LaidOut("Letter", row);
    auto& size = letter.AddComponent<LayoutElement>();
    // Eleven letters with gaps of 8 take 1004 of the 1040 units at this width; from twelve on they
    // must shrink, down to 48 at the least.
    size.preferredWidth = 84;
    size.minWidth = 48;
    B::Rimmed(letter, 20);
    letter.AddComponent<Button>();
    letter.AddComponent<clickWord>().t = &composed;
    // functions::resetWord finds the letters by this tag, so changing it here alone would leave
    // them pressed.
    letter.SetTag("mainA");
    B::Label(B::Stretched("Label", letter), "", 52, S::kInk, FontStyle::Bold);
    builder.mainWord = &row;

    GameObject& buttons = B::Placed("Actions", area, {0.5f, 0}, {0, 240}, {kWidth, S::kTouchTarget});
    // The two buttons divide the width between them instead of keeping to their captions.
    Row(buttons, 24).childForceExpandWidth = true;
    // These bind the lower-case pair, resetWord and isWord, which work on tagged objects and the
    // composed label; ResetWord and IsWord belong to the other board.
    B::TileButton(B::LaidOut("BtnReset", buttons), "Сброс", 40).onClick.Add(&actions, &functions::resetWord);
    B::CaptionButton(B::LaidOut("BtnCheck", buttons), "Проверить", 40, S::kPrimary, S::kOnPrimary)
        .onClick.Add(&actions, &functions::isWord);
}

void BuildFooter(GameObject& area, functions& actions, game& controller) {
    GameObject& footer = B::Placed("Footer", area, {0.5f, 0}, {0, 40}, {kWidth, 180});
    GameObject& video = B::Placed("BtnShowVideo", footer, {0, 0.5f}, {0, 0}, {320, 160});
    Button& watch = B::CaptionButton(video, "Видео +5", 38, S::kAccent, S::kOnPrimary);
    watch.onClick.Add(&controller, &game::ShowRewardedVideo);
    // Hidden at first, with a reference left in the controller through which it can be shown.
    video.SetActive(false);
    controller.btnShowVideo = &watch;

    // Off until the controller's first frame: the cover goes and the button works.
    GameObject& next = B::Placed("nextLevel", footer, {1, 0.5f}, {0, 0}, {320, 160});
    B::Fill(next, S::kPrimary, true, UiBuilder::kButtonRadius);
    Button& forward = next.AddComponent<Button>();
    forward.SetEnabled(false);
    // The handler is bound at once; until the button is enabled, a press has no effect.
    forward.onClick.Add(&actions, &functions::levelUp);
    B::Fill(B::Stretched("Cover", next), S::kTilePressed, false, UiBuilder::kButtonRadius);
    B::Label(B::Stretched("Label", next), "Дальше", 40, S::kOnPrimary, FontStyle::Bold);
    // The controller gets the whole object, and with it both the button and its cover.
    controller.nextLevel = &next;
}

// A coloured button on the dark panel, set off from it by a white rim.
Button& WhiteRimmed(Button& button) {
    // The button must carry an Image, as the result is used without a test; the caption buttons
    // passed in here are made with a fill.
    auto* image = button.GetComponent<Image>();
    image->outlineColor = S::kOnPrimary;
    image->outlineWidth = S::kTileRimWidth;
    return button;
}

// Its first child is the rating offer, which the tip button hides when rating is off or done.
GameObject& BuildGetMoreTips(GameObject& canvas, game& controller, functions& actions) {
    GameObject& panel = B::Stretched("addHelp", canvas);
    auto& layer = panel.AddComponent<Canvas>();
    // The panel has its own canvas and sorting order, so it lies above the level whatever its
    // place among the siblings.
    layer.overrideSorting = true;
    layer.sortingOrder = S::kPopupSortingOrder;
    B::Fill(panel, S::kDeepShade, true);
    // Created before the title although it stands below it, because its place as first child is
    // what the tip button relies on; positions are set by anchor, not by order.
    WhiteRimmed(B::CaptionButton(B::Placed("BtnRate", panel, {0.5f, 0.5f}, {0, 0}, {640, S::kTouchTarget}),
                                 "Оценить игру", 44, S::kAccent, S::kOnPrimary))
        .onClick.Add(&actions, &functions::openAppUrl);
    B::Label(B::Placed("Title", panel, {0.5f, 0.5f}, {0, 240}, {900, 200}), "Подсказки закончились", 56,
             S::kOnPrimary, FontStyle::Bold);
    WhiteRimmed(B::CaptionButton(B::Placed("BtnVideo", panel, {0.5f, 0.5f}, {0, -170}, {640, S::kTouchTarget}),
                                 "Видео +5", 44, S::kPrimary, S::kOnPrimary))
        .onClick.Add(&controller, &game::ShowRewardedVideo);
    Button& close = B::CaptionButton(B::Placed("BtnClose", panel, {0.5f, 0.5f}, {0, -340}, {640, S::kTouchTarget}),
                                     "Закрыть", 44, S::kTile, S::kInk);
    // The handler holds a Ref and tests it, so a press after the panel is gone does nothing.
    close.onClick.Add([self = Ref<GameObject>(panel)] {
        if (self) self->SetActive(false);
    });
    // Built hidden, since it is wanted only when a tip is asked for and none are left.
    panel.SetActive(false);
    return panel;
}

}  // namespace

void ClassicMainScene::Register() { SceneManager::Register(kName, kBuildIndex, &ClassicMainScene::Build); }

void ClassicMainScene::Build() {
    GameObject& level = GameObject::Create("Level");
    auto& builder = level.AddComponent<zap>();
    auto& controller = level.AddComponent<game>();
    controller.SetEnabled(false);  // the build enables it
    level.AddComponent<swipe>();
    level.AddComponent<ScreenTitle>().namesLevel = true;
    auto& set = GameObject::Create("Words").AddComponent<words>();
    // The words are loaded before the builder gets the set, so it never sees an empty one from
    // here.
    set.LoadFrom(LevelContent::FileFor(SceneLoaderController::LevelType()).string());
    builder.w = &set;

    UiBuilder::SceneCanvas canvas = UiBuilder::MakeSceneCanvas();
    // Added before any helper runs, because nearly all of them bind buttons to it.
    auto& actions = canvas.root->AddComponent<functions>();  // letter boxes find it on "Canvas"
    // Taken from the canvas root, not the safe area, so its shade covers the screen to the edges.
    GameObject& getMoreTips = BuildGetMoreTips(*canvas.root, controller, actions);
    UiBuilder::MessagePopup(UiBuilder::PopupLayer(*canvas.root));  // the rate link's message when offline
    BuildHeader(*canvas.safeArea, actions, controller);
    BuildTipButton(*canvas.safeArea, controller, getMoreTips);
    BuildPages(*canvas.safeArea, builder);
    BuildComposition(*canvas.safeArea, builder, actions);
    BuildFooter(*canvas.safeArea, actions, controller);
}

}  // namespace wordgame
