#include "game/shell/MainMenuController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "game/shell/ScreenShape.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/shell/SceneLoaderController.h"
#include "game/state/LevelKey.h"

namespace wordgame {
namespace {

using engine::PlayerPrefs;

}  // namespace

bool MainMenuController::IsTooWideScreen() { return wordgame::IsTooWideScreen(); }

float MainMenuController::StoredProgress(int32_t level) {
    std::string words = LevelKey("numberOfWords", level);
    std::string found = LevelKey("openWords", level);
    if (!PlayerPrefs::HasKey(words) || !PlayerPrefs::HasKey(found)) return 0;
    return float(PlayerPrefs::GetInt(found)) / float(PlayerPrefs::GetInt(words));
}

void MainMenuController::Start() {
    if (SoftMask) SoftMask->SetEnabled(IsTooWideScreen());
    if (SceneLoaderController::LevelType() == LevelType::Android) levelCount = levelCountAndroid;
    if (header) header->SetActive(true);
    ShowLevels();
    int pages = int(std::ceil(float(levelCount) / float(kLevelsPerPage)));
    if (paginator) paginator->Count(pages);
    FillLastPage(pages);
    int32_t firstPage = PlayerPrefs::HasKey("level") ? PlayerPrefs::GetInt("level") / kLevelsPerPage : 0;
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
