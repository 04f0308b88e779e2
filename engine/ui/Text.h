#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A text label (UTF-8).
class Text : public Graphic {
public:
    LookField<std::string> text;
    LookField<int> fontSize{14};
    LookField<FontStyle> fontStyle{FontStyle::Normal};
    LookField<TextAnchor> alignment{TextAnchor::MiddleCenter};

    // The screen area a text's ink covers with its rectangle at `screenRect`,
    // as the renderer draws it; empty when it draws nothing.
    using InkMeasure = std::function<Rect(const Text& text, Rect screenRect, float pixelsPerUnit)>;
    // The render layer installs one; returns the one it replaces (empty: none).
    static InkMeasure InstallInkMeasure(InkMeasure measure);

    Text() { raycastTarget = false; }
    // Its rectangle and its ink: lines longer or more than the rectangle holds
    // run over its edges, and where to, the installed ink measure tells; with
    // none, anywhere.
    Rect Reach(Rect screenRect, float pixelsPerUnit) const override;
    void reflect(FieldVisitor& v) override;

private:
    // The last measure's answer, kept while nothing it depends on changes: a
    // text's ink moves with its rectangle.
    struct MeasuredInk {
        uint64_t measureNumber;
        std::string text;
        int fontSize;
        FontStyle fontStyle;
        TextAnchor alignment;
        Vector2 size;
        float pixelsPerUnit;
        Rect offset;  // from the rectangle's corner; empty when nothing is drawn

        bool Holds(const Text& of, Rect screenRect, float pixelsPerUnit) const;
    };
    mutable std::optional<MeasuredInk> measured_;
};

}  // namespace engine
