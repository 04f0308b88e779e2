/*
 * Builds the classic level menu by cloning a page template and a button template. Awake first does
 * the work that doesn't depend on the templates: login hook, connectivity check, version key and
 * clearing the old page list. It then walks the levels, starting a new page every 24 and giving
 * each button its number, level id and progress. Just the first page is shown; the others wait for
 * a swipe or a page button.
 */
#include "game/classic/menu.h"

#include "engine/core/StaticState.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/backend/PlayFabManager.h"
#include "game/classic/loadLevel.h"
#include "game/services/CheckInternetService.h"
#include "game/shell/AccountReconciliation.h"
#include "game/shell/ItemLevel.h"
#include "game/shell/SceneLoaderController.h"
#include "game/state/PrefKeys.h"
#include "game/state/main.h"

namespace wordgame {
namespace {

using Project::Common::Utils::PlayFab::PlayFabManager;

constexpr float kVersion = 2.7f;

// Registers the reset while the program's statics are initialised, before any menu exists.
const bool resetRegistered = (engine::StaticState::RegisterReset(&menu::ResetStatics), true);

void ShowInChild(engine::GameObject& object, size_t index, const std::string& text) {
    if (index >= object.childCount()) return;
    if (auto* label = object.GetChild(index).GetComponent<engine::Text>()) label->text = text;
}

}  // namespace

void menu::Awake() {
    // The flag is static because Awake runs again for each new menu; without it, handlers would
    // pile up and AfterLogin would run several times per login.
    if (!isLinkOnLoginPlayfab) {
        isLinkOnLoginPlayfab = true;
        PlayFabManager::Instance()->PlayFabLogin()->OnLoginSuccess.Add(&menu::OnLoginPlayFabSuccess);
    }
    Project::Utils::CheckInternetService::Instance()->CheckInternet(nullptr, nullptr, false);
    PrefKeys::version.Set(kVersion);
    engine::PlayerPrefs::Save();
    // Drops the pages of an earlier menu before NewPage registers new ones.
    main::panels.reset();
    if (SceneLoaderController::LevelType() == LevelType::Android) levelCount = levelCountAndroid;
    // Without a page template the menu stays empty, but the steps above have been done.
    if (!pageTemp) return;

    engine::GameObject* page = &NewPage(0);
    page->SetActive(true);
    for (int32_t i = 0; i < levelCount; ++i) {
        // Page 0 already exists, so i = 0 is left out. With 50 levels, i = 24 starts "panel1" and
        // i = 48 starts "panel2", which holds the last two.
        if (i > 0 && i % kLevelsPerPage == 0) page = &NewPage(i / kLevelsPerPage);
        AddLevelButton(i, *page);
    }
}

void menu::OnLoginPlayFabSuccess(std::string) { AccountReconciliation::AfterLogin(); }

// Pages keep the template's hidden state until shown.
engine::GameObject& menu::NewPage(int32_t number) {
    engine::GameObject& page = Instantiate(*pageTemp, pageTemp->parent());
    // swipe finds pages by this name, and ClassicBoard::PageNumber reads the number back from it.
    page.SetName("panel" + std::to_string(number));
    if (auto* rect = page.GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = kPagePosition;
        rect->localScale = {1, 1};
    }
    main::AddPanel(page);
    return page;
}

void menu::AddLevelButton(int32_t level, engine::GameObject& page) {
    if (!levelButton) return;
    engine::GameObject& button = Instantiate(*levelButton, page);
    if (auto* rect = button.GetComponent<engine::RectTransform>()) rect->localScale = {1, 1};
    // Players see levels counted from 1, while the stored id and the progress keys count from 0.
    ShowInChild(button, 0, std::to_string(level + 1));
    if (auto* target = button.GetComponent<loadLevel>()) target->id = level;
    ShowInChild(button, 1, ProgressText(level));
    button.SetActive(true);
}

std::string menu::ProgressText(int32_t level) {
    auto words = PrefKeys::numberOfWords(level);
    auto found = PrefKeys::openWords(level);
    // A stored count of 0 words would divide by zero: it reads as no progress.
    if (!words.Has() || !found.Has() || words.Get() <= 0) return "0%";
    // The casts avoid integer division: 5 found of 20 gives 0.25, not 0.
    return ItemLevel::PercentNumber(float(found.Get()) / float(words.Get())) + "%";
}

void menu::reflect(engine::FieldVisitor& v) {
    v.Field("levelCount", levelCount);
    v.Field("levelCountAndroid", levelCountAndroid);
    v.Field("pageTemp", pageTemp);
    v.Field("levelButton", levelButton);
}

}  // namespace wordgame
