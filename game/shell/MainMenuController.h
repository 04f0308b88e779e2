#pragma once

#include <string>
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

    // Set once the login handler is subscribed: once per process.
    static inline bool isLinkOnLoginPlayfab = false;

    // The stored share of level n's words found.
    static float StoredProgress(int32_t level);

    void reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    static bool IsTooWideScreen();
    // Runs on every login success of the process, whether or not a menu is loaded.
    static void OnLoginPlayFab(std::string sessionTicket);
    void ShowLevels();
    void FillLastPage(int pages);
};

}  // namespace wordgame
