/*
 * Turns horizontal swipes into page changes. Update remembers where the first touch began and,
 * when it ends far enough away, asks _swipe for the previous or next page. _swipe works by a step
 * relative to the page now shown, finds the target by its name and leaves that page alone visible.
 * In the menu scene, Start uses the same path to open the page of the stored level.
 */
#include "game/classic/swipe.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/classic/ClassicBoard.h"
#include "game/classic/ClassicColors.h"
#include "game/classic/menu.h"
#include "game/state/PrefKeys.h"
#include "game/state/main.h"

namespace wordgame {
namespace {

// Shows every page, so the target can be looked up among shown objects; the
// last page that was shown is the current one.
engine::GameObject* ShowAllPages() {
    engine::GameObject* current = nullptr;
    for (auto& page : *main::panels) {
        if (!page) continue;
        // Tested before the page is turned on; otherwise every page would pass as the current one.
        if (page->activeSelf()) current = page.get();
        else page->SetActive(true);
    }
    return current;
}

}  // namespace

void swipe::_swipe(int32_t k) {
    if (!main::panels) return;
    engine::GameObject* current = ShowAllPages();
    if (!current) return;
    std::optional<int32_t> number = ClassicBoard::PageNumber(*current);
    if (!number) return;
    // From "panel2" a step of -1 looks for "panel1". From "panel0" it looks for "panel-1"; when no
    // such page is found, the current page stays and the buttons keep their colours.
    engine::GameObject* target = engine::GameObject::Find("panel" + std::to_string(*number + k));
    if (target) ClassicBoard::ColourSwitches(*number + k, ClassicColors::kShownPage);
    else target = current;
    for (auto& page : *main::panels)
        if (page) page->SetActive(false);
    main::currentPage = target;
    target->SetActive(true);
}

void swipe::Start() {
    // menu::Awake leaves page 0 showing, so the page number serves as the step: level 50 / 24
    // gives 2, which leads to "panel2".
    if (engine::SceneManager::GetActiveScene().name() == "menu") _swipe(PrefKeys::level.GetOr(0) / menu::kLevelsPerPage);
}

void swipe::Update() {
    if (engine::Input::touchCount() == 0) return;
    engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        startPos = touch.position;
    } else if (touch.phase == engine::TouchPhase::Ended) {
        float dx = touch.position.x - startPos.x;
        // A finger moving right goes back a page and one moving left goes forward. Vertical
        // movement is ignored, and a distance of exactly minSwipeDistX is not enough.
        if (std::fabs(dx) > minSwipeDistX) _swipe(dx >= 0 ? -1 : 1);
    }
}

void swipe::reflect(engine::FieldVisitor& v) {
    v.Field("minSwipeDistX", minSwipeDistX);
    v.Field("startPos", startPos);
}

}  // namespace wordgame
