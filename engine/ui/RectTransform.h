#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

// Where a UI object sits in its parent's rectangle: anchors (fractions of the
// parent), a pivot (fraction of itself), its offset from the anchors and the
// size it adds to the anchored span.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    Vector2 localScale{1, 1};

    // Anchors spanning the whole parent, no offsets.
    void StretchToParent();

    void reflect(FieldVisitor& v) override;
};

}  // namespace engine
