#include "game/shell/MainMenuController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "game/shell/ScreenShape.h"
#include "game/shell/SceneLoaderController.h"
#include "game/state/PrefKeys.h"

namespace wordgame {

bool MainMenuController::IsTooWideScreen() { return wordgame::IsTooWideScreen(); }

float MainMenuController::StoredProgress(int32_t level) {
    auto words = PrefKeys::numberOfWords(level);
    auto found = PrefKeys::openWords(level);
    if (!words.Has() || !found.Has()) return 0;
    return float(found.Get()) / float(words.Get());
}

void MainMenuController::Start() {
    if (SoftMask) SoftMask->SetEnabled(IsTooWideScreen());
    if (SceneLoaderController::LevelType() == LevelType::Android) levelCount = levelCountAndroid;
    if (header) header->SetActive(true);
    ShowLevels();
    int pages = int(std::ceil(float(levelCount) / float(kLevelsPerPage)));
    if (paginator) paginator->Count(pages);
    FillLastPage(pages);
    int32_t firstPage = PrefKeys::level.GetOr(0) / kLevelsPerPage;
    if (scroll) scroll->CurrentPage(firstPage);
}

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
