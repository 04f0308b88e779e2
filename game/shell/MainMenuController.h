#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SoftMask.h"
#include "game/level/PaginatorsController.h"
#include "game/level/ScrollController.h"
#include "game/shell/ItemLevel.h"

namespace wordgame {

// The level menu: every level of the installation's set with its progress,
// 16 to a page, opened on the page of the level played last.
class MainMenuController : public engine::Component {
public:
    static constexpr int kLevelsPerPage = 16;

    engine::Ref<ScrollController> scroll;
    engine::Ref<PaginatorsController> paginator;
    int32_t levelCount = 0;
    int32_t levelCountAndroid = 0;
    engine::Ref<engine::RectTransform> levelsContent;
    engine::Ref<wordgame::ItemLevel> ItemLevelPrefab;
    std::vector<engine::Ref<wordgame::ItemLevel>> ItemLevels;
    engine::Ref<engine::SoftMask> SoftMask;
    engine::Ref<engine::GameObject> header;

    // The stored share of level n's words found.
    static float StoredProgress(int32_t level);

    void reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    static bool IsTooWideScreen();
    void ShowLevels();
    void FillLastPage(int pages);
};

}  // namespace wordgame
