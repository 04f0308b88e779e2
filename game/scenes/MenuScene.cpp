/*
 * Builds the level menu: a scene loader with its overlay, then a canvas whose safe area holds the
 * header, paged level buttons, Continue, settings and how-to. Each builder creates objects, stores
 * pointers to them in a controller component and adds the click handlers, so later behaviour runs
 * in those controllers. Order matters twice: the level buttons exist before Continue is given
 * their list, and the settings step creates the "Popups" layer that the how-to step looks up by
 * name. Positions are given once for portrait and again through InLandscape, which puts the pages
 * in a right column and the rest in a left one.
 */
#include "game/scenes/MenuScene.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/HowToCard.h"
#include "game/scenes/PagedView.h"
#include "game/scenes/SceneStyle.h"
#include "game/scenes/UiBuilder.h"
#include "game/shell/ContinueButton.h"
#include "game/shell/ItemLevel.h"
#include "game/shell/MainMenuController.h"
#include "game/shell/MenuNavigation.h"
#include "game/shell/PopupSettingsView.h"
#include "game/shell/SceneLoaderController.h"
#include "game/shell/ScreenTitle.h"
#include "game/state/LevelContent.h"

namespace wordgame {
namespace {

using namespace engine;
using S = SceneStyle;
using B = UiBuilder;

// Shared by the header, the pages and the Continue holder so that their edges line up. It leaves
// 40 units at each side of the 1080 reference width; in landscape the two columns, centred at −540
// and 540, keep 80 units between them.
constexpr float kPagesWidth = 1000;

// The overlay is a child of the loader, so it stays with the loader across loads.
CanvasGroup& BuildLoadingOverlay(GameObject& loader) {
    // The loader has no canvas above it, so the overlay carries its own Canvas and scaler. Its
    // sorting order of 100 puts it over the scene popups at 50 and the rating popup at 60.
    GameObject& overlay = GameObject::Create("LoadingOverlay", loader);
    overlay.AddComponent<RectTransform>().StretchToParent();
    overlay.AddComponent<Canvas>().sortingOrder = S::kOverlaySortingOrder;
    auto& scaler = overlay.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = S::kReferenceResolution;
    scaler.matchWidthOrHeight = 0.5f;
    auto& group = overlay.AddComponent<CanvasGroup>();
    // Opacity is all the loader changes; the overlay never holds back the player's taps.
    B::Fill(overlay, S::kOverlayColor);
    B::Label(B::Placed("Title", overlay, {0.5f, 0.5f}, {0, 0}, {900, 200}), "Слова", 120, S::kOnPrimary,
             FontStyle::Bold);
    return group;
}

// A level button: its number, and either the progress bar and percentage or the completed mark.
ItemLevel& LevelButton(GameObject& object) {
    // No size is set here: in the menu the page layout gives each cell its position, width and
    // height.
    object.AddComponent<RectTransform>();
    auto& item = object.AddComponent<ItemLevel>();
    B::Rimmed(object, 32);
    item.button = &object.AddComponent<Button>();
    item.levelText = &B::Label(B::Placed("Number", object, {0.5f, 1}, {0, -18}, {200, 90}), "", 64, S::kInk,
                               FontStyle::Bold);

    // Progress and Ready share the bottom of the cell, and only one is meant to be seen. The
    // number takes 108 units from the top (18 + 90) and the progress block 100 from the bottom (20
    // + 80), so a cell lower than 208 would make them overlap.
    GameObject& progress = B::Placed("Progress", object, {0.5f, 0}, {0, 20}, {190, 80});
    item.progressState = &progress;
    item.progressText = &B::Label(B::Placed("Percent", progress, {0.5f, 1}, {0, 0}, {190, 44}), "0 %", 30, S::kMutedInk);
    GameObject& bar = B::Placed("Bar", progress, {0.5f, 0}, {0, 8}, {170, 16});
    B::Fill(bar, S::kClosedSlot, false, 8);
    auto& fill = B::Fill(B::Stretched("Fill", bar), S::kPrimary, false, 8);
    // A horizontally filled image shows only the fillAmount part of its width, so progress is a
    // value from 0 to 1 and the rectangle itself stays stretched over the bar.
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillAmount = 0;
    item.progressSlider = &fill;

    GameObject& ready = B::Placed("Ready", object, {0.5f, 0}, {0, 24}, {190, 70});
    B::Label(ready, "✓ пройден", 34, S::kPrimary, FontStyle::Bold);
    // A fresh button starts on its progress face at 0 %; the completed mark waits inactive.
    ready.SetActive(false);
    item.readyState = &ready;
    // Called after the number, progress and ready children exist, because the veil it adds must be
    // the last child to cover them.
    B::AddLook(*item.button, 32);
    return item;
}

// Must run after the menu's ItemLevels has been filled, since the list is handed over here.
void BuildContinueButton(GameObject& area, MainMenuController& menu) {
    // At the 1920 reference height the holder's top lies at 1920 − (90 + 150) = 1680, just under
    // the page dots, which end at 420 + 1200 + 40 + 12 = 1672. Raising this button or lengthening
    // the pages makes them meet.
    GameObject& holder = B::Placed("Continue", area, {0.5f, 0}, {0, 90}, {kPagesWidth, 150});
    B::InLandscape(holder, {0.5f, 0}, {-S::kColumnOffset, 300}, {kPagesWidth, 150});
    // The component sits on the holder, not on the button it controls, so switching the button off
    // leaves the component's own object active.
    auto& resume = holder.AddComponent<ContinueButton>();
    GameObject& shown = B::Placed("BtnContinue", holder, {0.5f, 0.5f}, {0, 0}, {760, 150});
    resume.button = &B::CaptionButton(shown, "Продолжить", 44, S::kPrimary, S::kOnPrimary);
    resume.caption = shown.FindChild("Label")->GetComponent<Text>();
    resume.shown = &shown;
    resume.levels = menu.ItemLevels;
    shown.SetActive(false);  // shown once the last level played is known to be in the set
}

// A settings button whose caption says the setting's state.
Text& SettingButton(GameObject& choices, const char* name, float top, PopupSettingsView& view,
                    void (PopupSettingsView::*toggle)()) {
    // The caption starts empty; the Text returned below is what the view keeps for it. Rows begin
    // 160 units apart and are 144 high, which leaves 16 between neighbours.
    Button& button = B::CaptionButton(B::Placed(name, choices, {0.5f, 1}, {0, -top}, {820, S::kTouchTarget}), "", 32, S::kPrimary,
                                      S::kOnPrimary);
    button.onClick.Add(&view, toggle);
    // Relies on CaptionButton naming its caption child "Label"; the result is dereferenced
    // unchecked, so a rename there must be made here too.
    return *button.gameObject().FindChild("Label")->GetComponent<Text>();
}

// Two faces on one card: the settings, and the confirmation that takes their place.
void BuildSettingsChoices(GameObject& card, PopupSettingsView& view) {
    GameObject& choices = B::Stretched("Choices", card);
    B::Label(B::Placed("Title", choices, {0.5f, 1}, {0, -40}, {820, 90}), "Настройки", 52, S::kInk, FontStyle::Bold);
    view.soundCaption = &SettingButton(choices, "BtnSound", 150, view, &PopupSettingsView::ToggleSound);
    view.explainCaption = &SettingButton(choices, "BtnExplain", 310, view, &PopupSettingsView::ToggleExplain);
    view.motionCaption = &SettingButton(choices, "BtnMotion", 470, view, &PopupSettingsView::ToggleMotion);
    // The reset row ends at 630 + 144 = 774 from the card's top and the Close button starts at
    // 1000 − 184 = 816. A further row of this pitch would not fit without a taller card.
    B::CaptionButton(B::Placed("BtnReset", choices, {0.5f, 1}, {0, -630}, {820, S::kTouchTarget}), "Сбросить прогресс",
                     32, S::kAccent, S::kOnPrimary)
        .onClick.Add(&view, &PopupSettingsView::AskReset);
    Button& close = B::CaptionButton(B::Placed("BtnClose", choices, {0.5f, 0}, {0, 40}, {360, S::kTouchTarget}), "Закрыть",
                                     40, S::kMutedInk, S::kOnPrimary);
    close.onClick.Add(&view, &PopupSettingsView::Close);
    view.returnButton = &close;  // hidden with the choices: Return never confirms a reset
    view.choices = &choices;
}

// Cancel covers 40 to 184 units from the card's bottom and the reset button 200 to 344. The
// pressed button only calls ConfirmReset or CancelReset; the view holds both faces and can switch
// between them.
void BuildResetConfirmation(GameObject& card, PopupSettingsView& view) {
    GameObject& confirm = B::Stretched("ConfirmReset", card);
    B::Label(B::Placed("Message", confirm, {0.5f, 1}, {0, -60}, {820, 300}),
             "Стереть найденные слова и подсказки всех уровней? Это нельзя отменить.", 42, S::kInk);
    B::CaptionButton(B::Placed("BtnConfirmReset", confirm, {0.5f, 0}, {0, 200}, {560, S::kTouchTarget}), "Сбросить", 42,
                     S::kAccent, S::kOnPrimary)
        .onClick.Add(&view, &PopupSettingsView::ConfirmReset);
    B::CaptionButton(B::Placed("BtnCancelReset", confirm, {0.5f, 0}, {0, 40}, {360, S::kTouchTarget}), "Отмена", 40,
                     S::kMutedInk, S::kOnPrimary)
        .onClick.Add(&view, &PopupSettingsView::CancelReset);
    view.confirmation = &confirm;
    // Inactive from the start, so the card first shows the choices.
    confirm.SetActive(false);
}

// The popup goes under the canvas root rather than the safe area, so its shade covers the whole
// canvas. PopupLayer is called here once for the scene, and its "Popups" object also receives the
// how-to card.
void BuildSettings(GameObject& area, GameObject& canvas) {
    GameObject& popup = B::PopupCard(B::PopupLayer(canvas), "PopupSettings", 1000);
    auto& view = popup.AddComponent<PopupSettingsView>();
    GameObject& card = *popup.FindChild("Card");
    BuildSettingsChoices(card, view);
    BuildResetConfirmation(card, view);
    popup.SetActive(false);
    GameObject& settings = B::Placed("BtnSettings", area, {1, 1}, {-20, -S::kBannerBand - 20}, {280, 150});
    // The left column spans −540 ± 500, that is −1040 to −40. This button spans −180 ± 140, so its
    // right edge falls on −40; the how-to button at −900 starts on −1040 in the same way.
    B::InLandscape(settings, {0.5f, 1}, {-180, -S::kBannerBand - 20}, {280, 150});  // the left column's top right
    Button& open = B::TileButton(settings, "Настройки", 36);
    open.onClick.Add(&view, &PopupSettingsView::Show);
}

void BuildHowTo(GameObject& area, GameObject& popups) {
    PopupHowToView& howTo = HowToCard::Build(popups, true);
    GameObject& button = B::Placed("BtnHowTo", area, {0, 1}, {20, -S::kBannerBand - 20}, {280, 150});
    B::InLandscape(button, {0.5f, 1}, {-900, -S::kBannerBand - 20}, {280, 150});  // the left column's top left
    B::TileButton(button, "Как играть", 36).onClick.Add(&howTo, &PopupHowToView::Show);
}

// The menu object has no parent and sits outside the canvas; it reaches the widgets only through
// the pointers set below.
void BuildMenu(GameObject& area) {
    GameObject& menuObject = GameObject::Create("Menu");
    auto& menu = menuObject.AddComponent<MainMenuController>();
    menuObject.AddComponent<ScreenTitle>().screen = "Выбор уровня";
    menu.levelCount = LevelContent::LevelCount(LevelType::Ios);
    menu.levelCountAndroid = LevelContent::LevelCount(LevelType::Android);

    GameObject& header = B::Placed("Header", area, {0.5f, 1}, {0, -S::kBannerBand}, {kPagesWidth, 260});
    B::Label(B::Placed("Title", header, {0.5f, 1}, {0, 0}, {kPagesWidth, 150}), "Слова", 110, S::kPrimary,
             FontStyle::Bold);
    B::Label(B::Placed("Subtitle", header, {0.5f, 0}, {0, 20}, {kPagesWidth, 70}), "Выберите уровень", 44,
             S::kMutedInk);
    B::InLandscape(header, {0.5f, 1}, {-S::kColumnOffset, -250}, {kPagesWidth, 260});
    header.SetActive(false);  // the menu shows it when it starts
    menu.header = &header;

    // The strip starts at 120 + 300 = 420, 40 units under the header's end. With 12-unit dots and
    // gaps of 10, n dots need 22n − 10 units: 45 dots take 980 of the 1000, while 46 would take
    // 1002.
    PagedView pages = PagedView::Build(area, "Levels", S::kBannerBand + 300, {kPagesWidth, 1200}, {40, 12, 10});  // dots for 40 pages and more
    pages.layout->cellsPerPage = MainMenuController::kLevelsPerPage;
    // Each column is (1000 − 3 × 24) / 4 = 232 wide. Four rows at the 280 limit would need 1192 of
    // the 1200 height; in the 970 of landscape they would shrink to (970 − 72) / 4 = 224.5, still
    // above the 208 a button's contents need.
    pages.layout->columns = 4;
    pages.layout->maxRowHeight = 280;
    pages.layout->spacing = {24, 24};
    // In landscape the right column runs from below the banner's band nearly to the bottom.
    constexpr float kColumnTop = S::kBannerBand + 10, kColumnPages = 970;
    // Mask and dots are siblings, so each needs its own landscape place. The pages run from 130 to
    // 1100 and the dots from 1130 to 1142, inside the 1200 reference height.
    B::InLandscape(pages.softMask->gameObject(), {0.5f, 1}, {S::kColumnOffset, -kColumnTop}, {kPagesWidth, kColumnPages});
    B::InLandscape(pages.dots->gameObject(), {0.5f, 1}, {S::kColumnOffset, -(kColumnTop + kColumnPages + 30)},
                   {kPagesWidth, 12});
    menu.scroll = pages.scroller;
    menu.paginator = pages.dots;
    menu.SoftMask = pages.softMask;
    menu.levelsContent = pages.content;

    // Enough buttons for either set. With sets of 30 and 45 levels, 45 are made and the last 15
    // have no level in the smaller set.
    int32_t buttons = std::max(menu.levelCount, menu.levelCountAndroid);
    for (int32_t i = 0; i < buttons; ++i) {
        GameObject& object = GameObject::Create("ItemLevel", pages.content->gameObject());
        // The list follows creation order, which is also the order in which the grid places the
        // cells.
        menu.ItemLevels.push_back(&LevelButton(object));
        object.SetActive(false);  // shown by the menu when its level exists in the set played
    }
    // The template is created without the content as parent, so it does not become a cell of the
    // grid.
    menu.ItemLevelPrefab = &LevelButton(GameObject::CreateTemplate("ItemLevelPrefab"));

    menuObject.AddComponent<MenuNavigation>().scroll = pages.scroller;
    BuildContinueButton(area, menu);
}

}  // namespace

// Builds nothing yet: the scene manager is given the function to call for this name and index.
void MenuScene::Register() { SceneManager::Register(kName, kBuildIndex, &MenuScene::Build); }

void MenuScene::BuildSceneLoader() {
    GameObject& loaderObject = GameObject::Create("SceneLoaderController");
    auto& loader = loaderObject.AddComponent<SceneLoaderController>();
    loader.canvasGroup = &BuildLoadingOverlay(loaderObject);
}

// BuildSettings must precede BuildHowTo: it creates "Popups", and the lookup in the last line is
// dereferenced unchecked.
void MenuScene::Build() {
    BuildSceneLoader();
    UiBuilder::SceneCanvas canvas = UiBuilder::MakeSceneCanvas(S::kLandscapeResolution);
    BuildMenu(*canvas.safeArea);
    BuildSettings(*canvas.safeArea, *canvas.root);
    BuildHowTo(*canvas.safeArea, *canvas.root->FindChild("Popups"));
}

}  // namespace wordgame
