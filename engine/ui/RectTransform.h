#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UiField.h"

namespace engine {

// Where a UI object sits in its parent's rectangle: anchors (fractions of the
// parent), a pivot (fraction of itself), its offset from the anchors and the
// size it adds to the anchored span.
//
// The rectangle's corners are the parent's lower-left corner + anchorMin/anchorMax
// × the parent's size + offsets; its size is the anchored span + sizeDelta; the
// pivot sits anchoredPosition away from the point the anchors give the pivot;
// localScale scales the object and its children about the pivot.
class RectTransform : public Component {
public:
    enum class Edge { Left, Right, Top, Bottom };

    UiField<Vector2> anchorMin{Vector2{0.5f, 0.5f}};
    UiField<Vector2> anchorMax{Vector2{0.5f, 0.5f}};
    UiField<Vector2> pivot{Vector2{0.5f, 0.5f}};
    UiField<Vector2> anchoredPosition;
    UiField<Vector2> sizeDelta{Vector2{100, 100}};
    UiField<Vector2> localScale{Vector2{1, 1}};
    float depth = 0;  // z of the local position; the flat UI draws by order, a camera set in depth reads it

    // Anchors spanning the whole parent, no offsets.
    void StretchToParent();
    // Anchors this rectangle to one edge of its parent, `inset` in from that
    // edge and `size` long along the edge's axis; the other axis is untouched.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    void reflect(FieldVisitor& v) override;

private:
    friend class LayoutPass;

    // Written by the layout pass: the rectangle in the parent's units, on the
    // screen, and where the subtree's graphics can draw.
    Rect localRect_;
    Rect screenRect_;
    Rect drawArea_;
};

}  // namespace engine
