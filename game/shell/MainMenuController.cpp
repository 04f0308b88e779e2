/*
 * Builds the level menu in Start(): it picks the level count of the installed set, fills the
 * authored items with their stored progress, pads the last page with blanks and scrolls to the
 * page of the last level. Start() also subscribes the login handler and begins a connection check.
 * The order matters, because the items, the page count and the fillers are all worked out from
 * levelCount.
 */
#include "game/shell/MainMenuController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/StaticState.h"
#include "game/backend/PlayFabManager.h"
#include "game/services/CheckInternetService.h"
#include "game/shell/AccountReconciliation.h"
#include "game/shell/SceneLoaderController.h"
#include "game/shell/ScreenShape.h"
#include "game/state/PrefKeys.h"

namespace wordgame {
namespace {

using Project::Common::Utils::PlayFab::PlayFabManager;

// The comma expression registers the reset during static initialisation; once the reset has run,
// the next menu to start subscribes the login handler again.
[[maybe_unused]] const bool resetRegistered =
    (engine::StaticState::RegisterReset([] { MainMenuController::isLinkOnLoginPlayfab = false; }), true);

}  // namespace

bool MainMenuController::IsTooWideScreen() { return wordgame::IsTooWideScreen(); }

float MainMenuController::StoredProgress(int32_t level) {
    auto words = PrefKeys::numberOfWords(level);
    auto found = PrefKeys::openWords(level);
    if (!words.Has() || !found.Has()) return 0;
    const int32_t foundCount = found.Get(), wordCount = words.Get();
    // A damaged count never shows as a negative share; past 1 (or of no words) is the completed look.
    if (foundCount < 0 || wordCount < 0) {
        engine::Log::Warning("Stored \"" + found.name() + "\" " + std::to_string(foundCount) + " of \"" + words.name() +
                             "\" " + std::to_string(wordCount) + " is no progress; shown as 0");
        return 0;
    }
    // 12 found of 48 gives 0.25. With no words, 0 / 0 is NaN and 5 / 0 is infinity; neither is
    // below 1, so ItemLevel::Progress() shows both as completed.
    return float(foundCount) / float(wordCount);
}

void MainMenuController::Start() {
    if (SoftMask) SoftMask->SetEnabled(IsTooWideScreen());
    if (SceneLoaderController::LevelType() == LevelType::Android) levelCount = levelCountAndroid;
    // The handler is a static method and needs no live menu; the flag keeps a later load of the
    // menu from adding it a second time.
    if (!isLinkOnLoginPlayfab) {
        isLinkOnLoginPlayfab = true;
        PlayFabManager::Instance()->PlayFabLogin()->OnLoginSuccess.Add(&MainMenuController::OnLoginPlayFab);
    }
    Project::Utils::CheckInternetService::Instance()->CheckInternet(nullptr, nullptr, false);
    if (header) header->SetActive(true);
    ShowLevels();
    // 40 levels give 2.5 and so 3 pages, which leaves FillLastPage() 48 - 40 = 8 blanks to add.
    int pages = int(std::ceil(float(levelCount) / float(kLevelsPerPage)));
    if (paginator) paginator->Count(pages);
    FillLastPage(pages);
    // A stored level outside the set opens the nearest page that exists.
    int32_t firstPage = std::clamp(PrefKeys::level.GetOr(0) / kLevelsPerPage, 0, std::max(pages - 1, 0));
    // Level 39 lies on page 39 / 16 = 2. Without any pages the upper bound becomes 0 instead of
    // -1, which keeps the bounds of clamp in order.
    if (scroll) scroll->CurrentPage(firstPage);
}

void MainMenuController::OnLoginPlayFab(std::string) { AccountReconciliation::AfterLogin(); }

void MainMenuController::ShowLevels() {
    for (int32_t i = 0; i < levelCount && size_t(i) < ItemLevels.size(); ++i) {
        wordgame::ItemLevel* item = ItemLevels[size_t(i)].get();
        if (!item) continue;
        item->Level(i);
        item->Progress(StoredProgress(i));
        item->gameObject().SetActive(true);
    }
}

void MainMenuController::FillLastPage(int pages) {
    if (!ItemLevelPrefab || !levelsContent) return;
    for (int i = levelCount; i < pages * kLevelsPerPage; ++i) {
        wordgame::ItemLevel& filler = Instantiate(*ItemLevelPrefab, levelsContent->gameObject());
        filler.Empty();
        filler.gameObject().SetActive(true);
    }
}

void MainMenuController::reflect(engine::FieldVisitor& v) {
    v.Field("scroll", scroll);
    v.Field("paginator", paginator);
    v.Field("levelCount", levelCount);
    v.Field("levelCountAndroid", levelCountAndroid);
    v.Field("levelsContent", levelsContent);
    v.Field("ItemLevelPrefab", ItemLevelPrefab);
    v.Field("ItemLevels", ItemLevels);
    v.Field("SoftMask", SoftMask);
    v.Field("header", header);
}

}  // namespace wordgame
