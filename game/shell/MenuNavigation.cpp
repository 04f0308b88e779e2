/*
 * Turns this frame's keys and wheel movement into a menu page: RequestedPage() works out the
 * target, and Update() hands it to the scroll when it differs from the current page.
 */
#include "game/shell/MenuNavigation.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "game/shell/PopupKeys.h"

namespace wordgame {
namespace {

using engine::Input;
using engine::KeyCode;

bool AnyKeyDown(std::initializer_list<KeyCode> keys) {
    return std::any_of(keys.begin(), keys.end(), [](KeyCode key) { return Input::GetKeyDown(key); });
}

}  // namespace

int32_t MenuNavigation::RequestedPage(int32_t page, int32_t pages) {
    // With no pages the upper bound below would be -1, which clamp does not allow.
    if (pages < 1) return page;
    engine::Vector2 wheel = Input::mouseScrollDelta();
    int32_t requested = page;
    if (AnyKeyDown({KeyCode::LeftArrow, KeyCode::UpArrow, KeyCode::PageUp}) || wheel.y > 0 || wheel.x < 0) --requested;
    if (AnyKeyDown({KeyCode::RightArrow, KeyCode::DownArrow, KeyCode::PageDown}) || wheel.y < 0 || wheel.x > 0)
        ++requested;
    // Home and End replace the step worked out above, and End wins when both are pressed.
    if (Input::GetKeyDown(KeyCode::Home)) requested = 0;
    if (Input::GetKeyDown(KeyCode::End)) requested = pages - 1;
    return std::clamp(requested, 0, pages - 1);
}

void MenuNavigation::Update() {
    if (!scroll || !scroll->paginator) return;
    int32_t requested = RequestedPage(scroll->currentPage, scroll->paginator->Count());
    // The page is compared first because HoldKeys() may search every object for an open popup.
    if (requested == scroll->currentPage || Project::UI::PopupKeys::HoldKeys()) return;
    scroll->CurrentPage(requested);
}

void MenuNavigation::reflect(engine::FieldVisitor& v) { v.Field("scroll", scroll); }

}  // namespace wordgame
