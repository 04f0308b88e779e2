/*
 * Creates page dots from a prefab and keeps the one for the current page switched on.
 */
#include "game/level/PaginatorsController.h"

#include "engine/core/GameObject.h"

namespace wordgame {

void PaginatorsController::Count(int32_t value) {
    if (value <= count) return;
    count = value;
    for (int32_t i = 0; i < value; ++i) {
        // With no prefab there are no dots, but the count is already stored, so a scroller reading
        // it still knows its pages.
        if (!paginatorPrefab) break;
        engine::Toggle& dot = Instantiate(*paginatorPrefab, gameObject());
        dot.gameObject().SetActive(true);
        paginators.push_back(&dot);
    }
    ActivePaginator(0);
}

// An index outside the list switches every dot off.
void PaginatorsController::ActivePaginator(int32_t n) {
    for (size_t i = 0; i < paginators.size(); ++i)
        if (paginators[i]) paginators[i]->SetIsOn(int32_t(i) == n);
}

void PaginatorsController::reflect(engine::FieldVisitor& v) {
    v.Field("paginatorPrefab", paginatorPrefab);
    v.Field("paginators", paginators);
    v.Field("count", count);
}

}  // namespace wordgame
