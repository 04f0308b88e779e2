#include "engine/ui/Text.h"

#include <utility>

#include "engine/core/LookVersion.h"

namespace engine {
namespace {

constexpr Rect kAnywhere{-1e9f, -1e9f, 2e9f, 2e9f};

// Each measure installed has a number of its own: what another measured is measured again.
struct InstalledMeasure {
    Text::InkMeasure measure;
    uint64_t number = 0;
};

InstalledMeasure& Installed() {
    static InstalledMeasure installed;
    return installed;
}

}  // namespace

Text::InkMeasure Text::InstallInkMeasure(InkMeasure measure) {
    ++Installed().number;
    LookVersion::Changed();  // the draw areas laid out with the last measure no longer hold
    return std::exchange(Installed().measure, std::move(measure));
}

bool Text::MeasuredInk::Holds(const Text& of, Rect screenRect, float scale) const {
    return measureNumber == Installed().number && text == of.text.get() && fontSize == of.fontSize.get() &&
           fontStyle == of.fontStyle.get() && alignment == of.alignment.get() &&
           size == Vector2{screenRect.width, screenRect.height} && pixelsPerUnit == scale;
}

Rect Text::Reach(Rect screenRect, float pixelsPerUnit) const {
    const InstalledMeasure& installed = Installed();
    if (!installed.measure) return kAnywhere;
    if (!measured_ || !measured_->Holds(*this, screenRect, pixelsPerUnit)) {
        Rect ink = installed.measure(*this, screenRect, pixelsPerUnit);
        Rect offset = ink.empty() ? Rect{} : Rect{ink.x - screenRect.x, ink.y - screenRect.y, ink.width, ink.height};
        measured_ = MeasuredInk{installed.number, text.get(), fontSize.get(), fontStyle.get(), alignment.get(),
                                {screenRect.width, screenRect.height}, pixelsPerUnit, offset};
    }
    // Its rectangle too, which pointers hit. Lines sit on whole pixels: at
    // another place the same ink may lie a pixel over.
    const Rect& offset = measured_->offset;
    if (offset.empty()) return screenRect;
    return screenRect.Union(
        {screenRect.x + offset.x - 1, screenRect.y + offset.y - 1, offset.width + 2, offset.height + 2});
}

void Text::reflect(FieldVisitor& v) {
    Graphic::reflect(v);
    v.Field("text", text.Edit());
    v.Field("fontSize", fontSize.Edit());
    v.Field("fontStyle", fontStyle.Edit());
    v.Field("alignment", alignment.Edit());
}

}  // namespace engine
