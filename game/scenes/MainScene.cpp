/*
 * Builds the level scene in code and connects its parts by pointers. Filling receives the word
 * sets, the paged grid, the row for the main letters and the templates for cells and letters,
 * while GameController receives the header, its counters and the footer buttons. Button clicks go
 * mostly to one shared functions component on the canvas root. The order in Build matters, because
 * later steps take references that earlier ones return. Much of the layout is given twice, as one
 * column in portrait and as a grid beside its controls in landscape.
 */
#include "game/scenes/MainScene.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "game/level/Filling.h"
#include "game/level/GameController.h"
#include "game/level/KeyboardPlay.h"
#include "game/level/PopupGetMoreTipsView.h"
#include "game/level/PopupLevelCompleteView.h"
#include "game/level/Pulse.h"
#include "game/level/TipHint.h"
#include "game/level/WordFeedback.h"
#include "game/level/functions.h"
#include "game/scenes/HowToCard.h"
#include "game/scenes/PagedView.h"
#include "game/scenes/SceneStyle.h"
#include "game/scenes/UiBuilder.h"
#include "game/shell/PopupManager.h"
#include "game/shell/ScreenTitle.h"
#include "game/state/LevelContent.h"

namespace wordgame {
namespace {

using namespace engine;
using S = SceneStyle;
using B = UiBuilder;

// Width shared by the header, the grid and the rows of controls, so they line up as one column and
// can be moved sideways by the same offset in landscape.
constexpr float kGridWidth = 1040;
// Below the banner's band and the header.
constexpr float kGridTop = S::kBannerBand + 176, kGridHeight = 804, kDotsGap = 20, kDotSize = 22;
// In landscape the controls, bottom-anchored, rise to the middle of the right column.
constexpr float kControlsRise = 200;
constexpr float kLetterSlot = 64;  // with 8 between slots: 72 × letters − 8 for a long word

// ---- templates --------------------------------------------------------------

ItemLetter& LetterTemplate() {
    // A letter has three stacked states, closed, opened and tip, each filling the whole slot. The
    // template starts with just the closed one active, so a fresh copy gives nothing away.
    GameObject& root = GameObject::CreateTemplate("ItemLetter");
    root.AddComponent<RectTransform>();
    auto& size = root.AddComponent<LayoutElement>();
    size.preferredWidth = kLetterSlot;
    // Lets long words shrink instead of overflowing. Ten letters prefer 10 × 64 + 9 × 8 = 712
    // units but can be squeezed to 10 × 28 + 72 = 352.
    size.minWidth = 28;
    auto& letter = root.AddComponent<ItemLetter>();

    GameObject& closed = B::Stretched("ClosedState", root);
    B::Fill(closed, S::kClosedSlot, false, 10);
    GameObject& opened = B::Stretched("OpenedState", root);
    B::Fill(opened, S::kOpenedSlot, false, 10);
    // The mark is a child of OpenedState, so it cannot show while the letter is closed. It has its
    // own switch because an opened letter need not have come from a tip.
    GameObject& tipped = B::Stretched("TippedMark", opened);
    B::Fill(tipped, S::kTippedSlot, false, 10);
    tipped.SetActive(false);
    letter.TippedMark = &tipped;
    letter.LetterText = &B::Label(B::Stretched("Letter", opened), "", 40, S::kOnPrimary, FontStyle::Bold);
    // Of the three states this one alone carries a Button, so the slot offers something to press
    // just while TipState is active.
    GameObject& tip = B::Stretched("TipState", root);
    B::Fill(tip, S::kTipSlot, true, 10);
    B::AddLook(tip.AddComponent<Button>(), 10);

    letter.ClosedState = &closed;
    letter.OpenedState = &opened;
    letter.TipState = &tip;
    opened.SetActive(false);
    tip.SetActive(false);
    return letter;
}

// Takes the letter template and the grid's live scroller by reference, so both must exist before
// the cell is made. The row keeps pointers to them and creates no letters here.
ItemWord& CellTemplate(ItemLetter& letter, ScrollController& scroll) {
    GameObject& root = GameObject::CreateTemplate("ItemWordPrefab");
    root.AddComponent<RectTransform>();
    root.AddComponent<LayoutElement>();
    auto& row = root.AddComponent<HorizontalLayoutGroup>();
    row.spacing = 8;
    // Without this the letters of a short word would be spread over the whole cell. Off, and with
    // left alignment, they keep their slot width and the words of a page start at the same edge.
    row.childForceExpandWidth = false;
    row.childAlignment = TextAnchor::MiddleLeft;
    auto& cell = root.AddComponent<ItemWord>();
    cell.prefabLetter = &letter;
    cell.scroll = &scroll;
    return cell;
}

// The letters made from this template point at one composed-word label, so BuildComposition has to
// run first to supply it.
ItemMainLetter& MainLetterTemplate(Text& composedWord) {
    GameObject& root = GameObject::CreateTemplate("ItemMainLetter");
    root.AddComponent<RectTransform>();
    auto& size = root.AddComponent<LayoutElement>();
    // Ten letters fit the row at this width: 10 × 96 + 9 × 8 = 1032 of 1040. Eleven would need
    // 1136, so the layout must shrink them. At the minimum of 56, sixteen still fit with 16 × 56 +
    // 15 × 8 = 1016.
    size.preferredWidth = 96;
    size.minWidth = 56;
    auto& letter = root.AddComponent<ItemMainLetter>();
    letter.button = &B::TileButton(root, "", 52);
    letter.letterText = root.FindChild("Label")->GetComponent<Text>();
    letter.MainWordText = &composedWord;
    return letter;
}

// ---- the canvas -------------------------------------------------------------

// Beside the grid on a screen wider than tall, at the same height from the bottom raised to the middle.
void InRightColumn(GameObject& object) {
    auto* rect = object.GetComponent<RectTransform>();
    B::InLandscape(object, rect->pivot, {S::kColumnOffset, rect->anchoredPosition.get().y + kControlsRise}, rect->sizeDelta);
}

// Creates the level title and the found-words counter with starting texts and stores the labels in
// the controller, which needs them to show real values.
void BuildHeader(GameObject& area, GameController& controller, functions& actions) {
    GameObject& header = B::Placed("Header", area, {0.5f, 1}, {0, -S::kBannerBand}, {kGridWidth, 150});
    B::InLandscape(header, {0.5f, 1}, {-S::kColumnOffset, -S::kBannerBand}, {kGridWidth, 150});
    controller.header = &header;
    Button& menu = B::CaptionButton(B::Placed("BtnMenu", header, {0, 0.5f}, {0, 0}, {200, S::kTouchTarget}), "Меню", 36,
                                    S::kPrimary, S::kOnPrimary);
    menu.onClick.Add(&actions, &functions::toMenu);
    controller.level =
        &B::Label(B::Placed("LevelTitle", header, {0.5f, 1}, {0, 0}, {600, 80}), "", 56, S::kInk, FontStyle::Bold);
    GameObject& found = B::Placed("Found", header, {0.5f, 0}, {0, 0}, {600, 60});
    B::Label(B::Placed("Caption", found, {0, 0.5f}, {80, 0}, {220, 60}), "Найдено", 34, S::kMutedInk);
    // The two numbers lean towards the word between them. This label is right-aligned and ends at
    // 10 + 45 = 55 from the centre, where the 60-wide "из" around 85 begins. The maximum is
    // left-aligned and starts at 165 - 45 = 120, just past its end at 115, so the phrase stays
    // tight with one digit or three.
    controller.openWords = &B::Label(B::Placed("OpenWords", found, {0.5f, 0.5f}, {10, 0}, {90, 60}), "0", 38, S::kInk,
                                     FontStyle::Bold, TextAnchor::MiddleRight);
    B::Label(B::Placed("Of", found, {0.5f, 0.5f}, {85, 0}, {60, 60}), "из", 34, S::kMutedInk);
    controller.maxWords = &B::Label(B::Placed("MaxWords", found, {0.5f, 0.5f}, {165, 0}, {90, 60}), "0", 38, S::kInk,
                                    FontStyle::Bold, TextAnchor::MiddleLeft);
}

Text& BuildComposition(GameObject& area, Filling& filling) {
    Text& composed = B::Label(B::Placed("ComposedWord", area, {0.5f, 0}, {0, 620}, {kGridWidth, 100}), "", 64,
                              S::kInk, FontStyle::Bold);
    InRightColumn(composed.gameObject());
    // BuildFeedback looks this object up by the name "MainWord", so a rename has to be made in
    // both places.
    GameObject& row = B::Placed("MainWord", area, {0.5f, 0}, {0, 480}, {kGridWidth, 120});
    InRightColumn(row);
    auto& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.spacing = 8;
    layout.childAlignment = TextAnchor::MiddleCenter;  // the letters share the row's width
    filling.MainWordContent = row.GetComponent<RectTransform>();
    return composed;
}

// Between the page dots and the composed word: why a word was not taken; along
// the bottom edge: the extra words found.
void BuildFeedback(GameObject& area) {
    auto& feedback = area.AddComponent<WordFeedback>();
    // Sits just above the composed word, which covers 620 to 720 from the bottom, so the message
    // at 722 leaves 2 units between them.
    feedback.message = &B::Label(B::Placed("Feedback", area, {0.5f, 0}, {0, 722}, {kGridWidth, 56}), "", 36,
                                 S::kAccent, FontStyle::Bold);
    InRightColumn(feedback.message->gameObject());
    feedback.shaken = area.FindChild("MainWord")->GetComponent<RectTransform>();
    feedback.extraList =
        &B::Label(B::Placed("ExtraWords", area, {0.5f, 0}, {0, 6}, {kGridWidth, 52}), "", 30, S::kMutedInk);
    InRightColumn(feedback.extraList->gameObject());
}

void BuildActions(GameObject& area, functions& actions) {
    GameObject& row = B::Placed("Actions", area, {0.5f, 0}, {0, 310}, {kGridWidth, S::kTouchTarget});
    InRightColumn(row);
    auto& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.spacing = 24;
    struct Action {
        const char* name;
        const char* caption;
        void (functions::*method)();
        Color background;
    };
    // Listed from left to right as they are added to the row. The background also picks the style:
    // kTile gives a tile button, any other colour a caption button with that colour. A new action
    // needs just one more entry with a functions method that takes no arguments.
    for (const Action& action : {Action{"BtnBackspace", "Стереть", &functions::Backspace, S::kTile},
                                 Action{"BtnReset", "Сброс", &functions::ResetWord, S::kTile},
                                 Action{"BtnCheck", "Проверить", &functions::IsWord, S::kPrimary}}) {
        GameObject& object = B::LaidOut(action.name, row);
        Button& button = action.background == S::kTile
                             ? B::TileButton(object, action.caption, 40)
                             : B::CaptionButton(object, action.caption, 40, action.background, S::kOnPrimary);
        button.onClick.Add(&actions, action.method);
    }
}


// Three buttons share the 1040 units: the tip button covers 0 to 320, the video button 370 to 670
// and the next button 720 to 1040. That leaves gaps of 50, so widening one of them eats into a
// gap. The tip popup has to be built already, because its button here opens it.
void BuildFooter(GameObject& area, GameController& controller, functions& actions, GameObject& getMoreTips) {
    GameObject& footer = B::Placed("Footer", area, {0.5f, 0}, {0, 60}, {kGridWidth, 220});
    InRightColumn(footer);

    GameObject& tip = B::Placed("BtnTip", footer, {0, 0.5f}, {0, 0}, {320, 200});
    auto& tips = tip.AddComponent<BtnTipController>();
    // Larger than the 320 × 200 button by 8 units on every side, so it shows as a border around
    // it. It is created before the button's faces and starts hidden.
    GameObject& frame = B::Placed("ActiveFrame", tip, {0.5f, 0.5f}, {0, 0}, {336, 216});
    B::Fill(frame, S::kTipSlot, false, 36);
    frame.SetActive(false);
    // Takes exactly the place and size of the composed word, so the two would overlap if both
    // showed text. Moving one means moving the other.
    GameObject& hint = B::Placed("TipHint", area, {0.5f, 0}, {0, 620}, {kGridWidth, 100});
    InRightColumn(hint);
    auto& tipHint = hint.AddComponent<TipHint>();
    // The same frame object goes to TipHint here and to BtnTipController below. Its active state
    // is thus shared between them, and replacing the frame in one place alone would separate the
    // hint from the button.
    tipHint.tipMode = &frame;
    tipHint.label = &B::Label(hint, "", 36, S::kPrimary, FontStyle::Bold);
    GameObject& use = B::Stretched("UseState", tip);
    Button& useButton = B::CaptionButton(B::Stretched("BtnUse", use), "Подсказка", 40, S::kPrimary, S::kOnPrimary);
    useButton.onClick.Add(&tips, &BtnTipController::Use);
    tips.TipsCountText = &B::Label(B::Placed("TipsCount", use, {1, 1}, {-12, -8}, {80, 70}), "3", 44, S::kTipCount,
                                   FontStyle::Bold);
    tips.countPulse = &tips.TipsCountText->gameObject().AddComponent<Pulse>();
    GameObject& getMore = B::Stretched("GetMoreState", tip);
    Button& more = B::CaptionButton(B::Stretched("BtnGetMore", getMore), "Ещё подсказки", 32, S::kAccent, S::kOnPrimary);
    // Captures a Ref and tests it on each click, so when it no longer refers to a popup the click
    // does nothing.
    more.onClick.Add([popup = Ref<GameObject>(getMoreTips)] {
        if (popup) popup->SetActive(true);
    });
    // UseState and GetMoreState fill the same button area. The scene starts with the first
    // showing, and BtnTipController holds both so that it can swap them.
    getMore.SetActive(false);
    tips.GetMoreState = &getMore;
    tips.UseState = &use;
    tips.ActiveFrame = &frame;
    controller.btnTip = &tips;

    GameObject& video = B::Placed("BtnShowVideo", footer, {0.5f, 0.5f}, {0, 0}, {300, 200});
    Button& watch = B::CaptionButton(video, "Видео +5", 38, S::kAccent, S::kOnPrimary);
    watch.onClick.Add(&controller, &GameController::ShowRewardedVideo);
    // Starts hidden. The controller keeps the button's pointer, so the offer can be brought up
    // later without building anything.
    video.SetActive(false);
    controller.btnShowVideo = &watch;

    GameObject& next = B::Placed("BtnNextLevel", footer, {1, 0.5f}, {0, 0}, {320, 200});
    auto& nextLevel = next.AddComponent<BtnNextLevelController>();
    GameObject& active = B::Stretched("ActiveState", next);
    Button& forward = B::CaptionButton(active, "Дальше", 40, S::kPrimary, S::kOnPrimary);
    forward.onClick.Add(&actions, &functions::levelUp);
    // A second face of the next button with the same caption but muted colours and no interaction.
    // It lies on the same spot as the active face, so just one of the two should be on at a time.
    GameObject& inactive = B::Stretched("InActiveState", next);
    B::CaptionButton(inactive, "Дальше", 40, S::kTilePressed, S::kMutedInk).interactable = false;
    inactive.SetActive(false);
    nextLevel.activeState = &active;
    nextLevel.inActiveState = &inactive;
    controller.btnNextLevel = &nextLevel;
}

// Both buttons call the view and not functions directly. The view holds the functions pointer, so
// it stands between the click and the action.
void BuildLevelComplete(GameObject& popups, functions& actions) {
    GameObject& popup = B::PopupCard(popups, "PopupLevelComplete", 600);
    auto& view = popup.AddComponent<PopupLevelCompleteView>();
    GameObject& card = *popup.FindChild("Card");
    // The CanvasGroup is put on the card and not on the popup root, so what the view does through
    // it affects the card and its contents alone.
    view.card = &card.AddComponent<CanvasGroup>();
    view.actions = &actions;
    B::Label(B::Placed("Title", card, {0.5f, 1}, {0, -50}, {820, 100}), "Уровень пройден!", 60, S::kPrimary,
             FontStyle::Bold);
    view.summary = &B::Label(B::Placed("Summary", card, {0.5f, 0.5f}, {0, 60}, {820, 90}), "", 44, S::kInk);
    view.extras = &B::Label(B::Placed("Extras", card, {0.5f, 0.5f}, {0, -30}, {820, 90}), "", 34, S::kMutedInk);
    Button& next = B::CaptionButton(B::Placed("BtnCompleteNext", card, {1, 0}, {-60, 50}, {360, 150}), "Дальше", 44,
                                    S::kPrimary, S::kOnPrimary);
    next.onClick.Add(&view, &PopupLevelCompleteView::Next);
    view.returnButton = &next;
    B::CaptionButton(B::Placed("BtnCompleteMenu", card, {0, 0}, {60, 50}, {360, 150}), "Меню", 44, S::kMutedInk,
                     S::kOnPrimary)
        .onClick.Add(&view, &PopupLevelCompleteView::Menu);
    popup.SetActive(false);
}

// Builds the scene's popups on one layer and returns the get-more-tips one, since the footer's
// button has to open it. The three cards are left inactive once their buttons are wired.
GameObject& BuildPopups(GameObject& canvas, functions& actions) {
    GameObject& popups = B::PopupLayer(canvas);
    B::MessagePopup(popups);

    GameObject& getMore = B::PopupCard(popups, "PopupGetMoreTips", 760);
    auto& view = getMore.AddComponent<PopupGetMoreTipsView>();
    GameObject& card = *getMore.FindChild("Card");
    B::Label(B::Placed("Title", card, {0.5f, 1}, {0, -40}, {820, 90}), "Подсказки закончились", 52, S::kInk,
             FontStyle::Bold);
    B::Label(B::Placed("Message", card, {0.5f, 0.5f}, {0, 80}, {820, 200}),
             "Оцените игру — и получите 10 подсказок. Ещё 5 дают за просмотр видео.", 38, S::kInk);
    view.btnComment = &B::CaptionButton(B::Placed("BtnRate", card, {0.5f, 0}, {0, 200}, {560, S::kTouchTarget}), "Оценить игру",
                                        42, S::kAccent, S::kOnPrimary);
    view.btnComment->onClick.Add(&actions, &functions::openAppUrl);
    Button& close = B::CaptionButton(B::Placed("BtnClose", card, {0.5f, 0}, {0, 40}, {300, S::kTouchTarget}), "Закрыть", 38,
                                     S::kMutedInk, S::kOnPrimary);
    close.onClick.Add(&view, &PopupGetMoreTipsView::Close);
    view.returnButton = &close;  // rating leaves the game: only a deliberate tap
    getMore.SetActive(false);
    BuildLevelComplete(popups, actions);
    // Passes false for onFirstStart, so the card is available in this scene without being marked
    // as the one to open at the first start.
    HowToCard::Build(popups, false);
    return getMore;
}

// Loads both sets, each into a words component on its own object, and gives Filling a pointer to
// each. Loading happens during the build, so both calls are finished before the canvas is made.
void BuildLevelSets(Filling& filling) {
    GameObject& ios = GameObject::Create("WordsIos");
    filling.words = &ios.AddComponent<words>();
    filling.words->LoadFrom(LevelContent::FileFor(LevelType::Ios).string());
    GameObject& android = GameObject::Create("WordsAndroid");
    filling.wordsAndroid = &android.AddComponent<words>();
    filling.wordsAndroid->LoadFrom(LevelContent::FileFor(LevelType::Android).string());
}

}  // namespace

void MainScene::Register() { SceneManager::Register(kName, kBuildIndex, &MainScene::Build); }

void MainScene::Build() {
    GameObject& level = GameObject::Create("Level");
    auto& filling = level.AddComponent<Filling>();
    auto& controller = level.AddComponent<GameController>();
    controller.SetEnabled(false);  // filling enables it once every cell exists
    level.AddComponent<ScreenTitle>().namesLevel = true;
    // Fills in both word pointers while the scene is still being put together. The remaining
    // Filling fields are set further down, so Filling must not start its work before Build
    // returns.
    BuildLevelSets(filling);

    UiBuilder::SceneCanvas built = UiBuilder::MakeSceneCanvas(S::kLandscapeResolution);
    auto& actions = built.root->AddComponent<functions>();  // tips find it on "Canvas"
    built.root->AddComponent<KeyboardPlay>().actions = &actions;
    // Popups come before the footer because BuildFooter takes the get-more-tips popup by
    // reference. They in turn need the functions component created just above.
    GameObject& getMoreTips = BuildPopups(*built.root, actions);
    BuildHeader(*built.safeArea, controller, actions);

    PagedView grid = PagedView::Build(*built.safeArea, "WordGrid", kGridTop, {kGridWidth, kGridHeight},
                                      {kDotsGap, kDotSize, 18});
    // The grid keeps its size in landscape and moves left by kColumnOffset, the opposite way from
    // the controls. The dots get the same shift, so they stay centred under it: their top is
    // kGridTop + 804 + 20.
    B::InLandscape(grid.softMask->gameObject(), {0.5f, 1}, {-S::kColumnOffset, -kGridTop}, {kGridWidth, kGridHeight});
    B::InLandscape(grid.dots->gameObject(), {0.5f, 1}, {-S::kColumnOffset, -(kGridTop + kGridHeight + kDotsGap)},
                   {kGridWidth, kDotSize});
    filling.softMask = grid.softMask;
    filling.Content = grid.content;
    filling.PaginatorsController = grid.dots;
    // The label returned here is needed at the end for the main-letter template, and the letter
    // row it creates is looked up by BuildFeedback on the next line.
    Text& composed = BuildComposition(*built.safeArea, filling);
    BuildFeedback(*built.safeArea);
    BuildActions(*built.safeArea, actions);
    BuildFooter(*built.safeArea, controller, actions, getMoreTips);

    // Templates come last because they point at finished scene parts: the cell at the letter and
    // the grid's scroller, the main letter at the composed word. Filling gets patterns to copy,
    // and no word cell exists yet when Build ends.
    ItemLetter& letter = LetterTemplate();
    filling.ItemWordPrefab = &CellTemplate(letter, *grid.scroller);
    filling.ItemMainLetter = &MainLetterTemplate(composed);
}

}  // namespace wordgame
