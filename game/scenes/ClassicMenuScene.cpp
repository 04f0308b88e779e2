/*
 * Lays out the level menu in code: the scene loader, a canvas whose safe area holds the title and
 * a hint, and a Menu object that drives the level pages. Build makes the fixed parts itself and
 * prepares two patterns, a page grid and a level button. The menu component receives both by
 * pointer, together with the level counts of the iOS and Android sets, and swipe sits beside it on
 * the same object.
 */
#include "game/scenes/ClassicMenuScene.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/classic/loadLevel.h"
#include "game/classic/menu.h"
#include "game/classic/swipe.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/SceneStyle.h"
#include "game/scenes/UiBuilder.h"
#include "game/shell/ScreenTitle.h"
#include "game/state/LevelContent.h"

namespace wordgame {
namespace {

using namespace engine;
using S = SceneStyle;
using B = UiBuilder;

constexpr float kPagesWidth = 1000;

GameObject& LevelButtonTemplate() {
    GameObject& button = GameObject::CreateTemplate("levelButton");
    button.AddComponent<RectTransform>();
    B::Rimmed(button, 28);
    button.AddComponent<Button>();
    button.AddComponent<loadLevel>();
    B::Label(B::Placed("Number", button, {0.5f, 1}, {0, -20}, {200, 90}), "", 60, S::kInk, FontStyle::Bold);
    B::Label(B::Placed("Progress", button, {0.5f, 0}, {0, 24}, {200, 50}), "0%", 32, S::kMutedInk);
    return button;
}

// The grid is sized to its area: 4 × 226 + 3 × 32 = 1000 units across, exactly kPagesWidth. Six
// rows take 6 × 220 + 5 × 20 = 1420 of the 1440 units of height, so a new cell size, gap or column
// count means redoing both sums.
GameObject& PageTemplate(GameObject& area) {
    GameObject& pages = B::Placed("Pages", area, {0.5f, 0.5f}, {0, -80}, {kPagesWidth, 1440});
    GameObject& page = B::Stretched("pageTemp", pages);
    auto& grid = page.AddComponent<GridLayoutGroup>();
    grid.cellSize = {226, 220};
    grid.spacing = {32, 20};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 4;
    // The pattern hangs in the scene under Pages, so it must be off or it would show as an empty
    // page.
    page.SetActive(false);
    return page;
}

}  // namespace

void ClassicMenuScene::Register() { SceneManager::Register(kName, kBuildIndex, &ClassicMenuScene::Build); }

void ClassicMenuScene::Build() {
    MenuScene::BuildSceneLoader();
    GameObject& area = *UiBuilder::MakeSceneCanvas().safeArea;
    area.AddComponent<ScreenTitle>().screen = "Выбор уровня";
    GameObject& header = B::Placed("Header", area, {0.5f, 1}, {0, -S::kBannerBand - 10}, {kPagesWidth, 190});
    B::Label(B::Placed("Title", header, {0.5f, 1}, {0, 0}, {kPagesWidth, 130}), "Слова", 100, S::kPrimary,
             FontStyle::Bold);
    B::Label(B::Placed("Hint", header, {0.5f, 0}, {0, 0}, {kPagesWidth, 60}), "Листайте страницы влево и вправо",
             36, S::kMutedInk);

    GameObject& menuObject = GameObject::Create("Menu");
    auto& levels = menuObject.AddComponent<menu>();
    levels.levelCount = LevelContent::LevelCount(LevelType::Ios);
    levels.levelCountAndroid = LevelContent::LevelCount(LevelType::Android);
    levels.pageTemp = &PageTemplate(area);
    levels.levelButton = &LevelButtonTemplate();
    menuObject.AddComponent<swipe>();
}

}  // namespace wordgame
