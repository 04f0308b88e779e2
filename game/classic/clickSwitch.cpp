/*
 * Shows the page whose index in main::panels equals the button's id, then colours the page buttons
 * to match.
 */
#include "game/classic/clickSwitch.h"

#include "engine/ui/Button.h"
#include "game/classic/ClassicBoard.h"
#include "game/classic/ClassicColors.h"
#include "game/state/main.h"

namespace wordgame {

void clickSwitch::Start() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.Add(this, &clickSwitch::click);
}

void clickSwitch::click() {
    if (!main::panels || id < 0 || size_t(id) >= main::panels->size()) return;
    engine::GameObject* page = (*main::panels)[size_t(id)].get();
    // The checks come before any page is hidden, so an id out of range or an empty entry leaves
    // the current page showing.
    if (!page) return;
    for (auto& panel : *main::panels)
        if (panel) panel->SetActive(false);
    page->SetActive(true);
    main::currentPage = page;
    ClassicBoard::ColourSwitches(id, ClassicColors::kShownPage);
}

void clickSwitch::reflect(engine::FieldVisitor& v) { v.Field("id", id); }

}  // namespace wordgame
