/*
 * Snaps a horizontal strip to whole pages. The scroll view reports movement to OnValueChanged,
 * which compares it with the last settled position and may change the page; Update returns a strip
 * released away from that position. Both end in ScrollToValue, which moves the strip, records
 * where it settled and clears isScrolling.
 */
#include "game/level/ScrollController.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Time.h"

namespace wordgame {

void ScrollController::Awake() {
    if (scroll) scrolled_ = scroll->onValueChanged.Connect(this, &ScrollController::OnValueChanged);
    currentScrollValue = 0;
}

int32_t ScrollController::PageCount() const { return paginator ? paginator->Count() : 0; }

float ScrollController::Step() const {
    int32_t pages = PageCount();
    // Positions run from 0 to 1, so five pages lie 0.25 apart and page index 3 sits at 0.75.
    return pages > 1 ? 1.f / float(pages - 1) : 0.f;
}

void ScrollController::CurrentPage(int32_t value) {
    // Setting the page already current starts no animation.
    if (value == currentPage) return;
    currentPage = value;
    AnimateToCurrentPage();
}

void ScrollController::AnimateToCurrentPage() {
    StartCoroutine(ScrollToValue(Step() * float(currentPage)));
    if (paginator) paginator->ActivePaginator(currentPage);
}

void ScrollController::OnValueChanged(engine::Vector2 value) {
    int32_t pages = PageCount();
    if (pages < 1) return;
    // The threshold shrinks as pages are added: with five pages a move of more than 0.02 from the
    // settled position turns the page.
    float threshold = 0.1f / float(pages);
    float d = value.x - currentScrollValue;
    if (d < 0 && d < -threshold && currentPage > 0) {
        --currentPage;
        AnimateToCurrentPage();
    }
    if (d > 0 && d > threshold && currentPage < pages - 1) {
        ++currentPage;
        AnimateToCurrentPage();
    }
}

void ScrollController::Update() {
    // The strip is not pulled back while a finger is down or an animation is under way.
    if (isScrolling || engine::Input::touchCount() > 0 || !scroll) return;
    if (scroll->horizontalNormalizedPosition() != currentScrollValue) {
        isScrolling = true;
        StartCoroutine(ScrollToValue(Step() * float(currentPage)));
    }
}

engine::Routine ScrollController::ScrollToValue(float value) {
    isScrolling = true;
    float t = 0;
    const float duration = kAnimationSeconds;
    float start = scroll ? scroll->horizontalNormalizedPosition() : 0;
    // The scroll view is disabled while the code moves the strip, and enabled again only once no
    // finger is left on the screen.
    if (scroll) scroll->SetEnabled(false);
    while (t / duration <= 1) {
        t += engine::Time::deltaTime();
        // Time is added before placing, so the last pass goes beyond the duration and the clamp
        // lands it on the target.
        if (scroll) scroll->SetHorizontalNormalizedPosition(start + std::clamp(t / duration, 0.f, 1.f) * (value - start));
        co_await engine::NextFrame{};
    }
    // The position is read back from the view rather than assumed, because Update compares the two
    // for exact equality.
    currentScrollValue = scroll ? scroll->horizontalNormalizedPosition() : value;
    while (engine::Input::touchCount() > 0) co_await engine::NextFrame{};
    if (scroll) scroll->SetEnabled(true);
    isScrolling = false;
}

void ScrollController::reflect(engine::FieldVisitor& v) {
    v.Field("currentPage", currentPage);
    v.Field("paginator", paginator);
    v.Field("scroll", scroll);
    v.Field("currentScrollValue", currentScrollValue);
}

}  // namespace wordgame
