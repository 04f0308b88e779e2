#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "engine/ui/ScrollRect.h"
#include "game/level/PaginatorsController.h"

namespace wordgame {

// Turns free dragging of a horizontal strip of equal pages into page snapping:
// a drag past a small threshold moves one page, a shorter one springs back.
class ScrollController : public engine::Component {
public:
    int32_t currentPage = 0;
    engine::Ref<PaginatorsController> paginator;
    engine::Ref<engine::ScrollRect> scroll;
    bool isScrolling = false;
    float currentScrollValue = 0;

    static constexpr float kAnimationSeconds = 0.2f;

    void CurrentPage(int32_t value);
    void OnValueChanged(engine::Vector2 value);
    engine::Routine ScrollToValue(float value);

    void reflect(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    int32_t PageCount() const;
    // Normalised position of one page; 0 when there is a single page (nothing to scroll).
    float Step() const;
    void AnimateToCurrentPage();

    engine::Connection scrolled_;
};

}  // namespace wordgame
