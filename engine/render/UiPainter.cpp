/*
 * Turns gathered graphics into renderer calls, and tells a repainter what each one looks like and
 * which pixels it can touch. Paint wraps a whole list in one frame; PaintOne draws a single
 * graphic and needs a frame already begun. Look and Reach mirror PaintOne, so a change to what is
 * drawn, or to what is skipped, has to be carried over to them.
 */
#include "engine/render/UiPainter.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace engine {
namespace {

// The first matching case wins: a sprite ignores fill, corners and outline, and a filled image
// ignores its outline.
void PaintImage(Renderer& renderer, const Image& image, Rect rect, float pixelsPerUnit) {
    float radius = image.cornerRadius * pixelsPerUnit;
    if (!image.sprite.get().empty()) {
        renderer.DrawSprite(image.sprite.get(), rect, image.color);
    } else if (image.type == Image::Type::Filled && image.fillMethod == Image::FillMethod::Radial360) {
        renderer.FillRadial(rect, image.color, image.fillAmount, radius);
    } else if (image.type == Image::Type::Filled) {
        renderer.FillHorizontal(rect, image.color, image.fillAmount, radius);
    } else if (image.outlineWidth > 0) {
        // The outline is what shows of a larger rectangle around a smaller one on top. With a 100
        // by 40 rect, width 2 and radius 8, the inner one is 96 by 36 with radius 6, so both
        // corners share a centre.
        float width = image.outlineWidth * pixelsPerUnit;
        renderer.FillRoundedRect(rect, image.outlineColor, radius);
        renderer.FillRoundedRect({rect.x + width, rect.y + width, rect.width - 2 * width, rect.height - 2 * width},
                                 image.color, std::max(0.f, radius - width));
    } else {
        renderer.FillRoundedRect(rect, image.color, radius);
    }
}

TextStyle StyleOf(const Text& text, float pixelsPerUnit) {
    TextStyle style;
    // Rounds to the nearest pixel: 15 at scale 1.5 is 22.5, which gives 23.
    style.fontSize = int(float(text.fontSize) * pixelsPerUnit + 0.5f);
    style.fontStyle = text.fontStyle;
    style.alignment = text.alignment;
    style.color = text.color;
    return style;
}

void PaintText(Renderer& renderer, const Text& text, Rect rect, float pixelsPerUnit) {
    if (text.text.get().empty()) return;
    renderer.DrawText(text.text.get(), rect, StyleOf(text, pixelsPerUnit));
}

// FNV-1a over the bytes of what a graphic shows.
class Fingerprint {
public:
    // Hashes the value held, not the field object around it.
    template <class T, class Version>
    void Add(const UiField<T, Version>& field) {
        Add(field.get());
    }
    template <class T>
    void Add(const T& value) {
        // The bytes are hashed as they lie in memory, so T must also be free of padding, whose
        // bytes can differ between equal values.
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes) Mix(byte);
    }
    void Add(const std::string& text) {
        for (unsigned char byte : text) Mix(byte);
        // The length marks where the text ends: without it "ab" then "c" would hash like "a" then
        // "bc".
        Add(text.size());
    }
    uint64_t value() const { return hash_; }

private:
    void Mix(unsigned char byte) { hash_ = (hash_ ^ byte) * 1099511628211ull; }
    uint64_t hash_ = 1469598103934665603ull;
};

}  // namespace

void UiPainter::Paint(Renderer& renderer, Color background) { Paint(renderer, background, UI::GraphicsInDrawOrder()); }

void UiPainter::Paint(Renderer& renderer, Color background, const std::vector<DrawnGraphic>& graphics) {
    renderer.BeginFrame(background);
    for (const DrawnGraphic& drawn : graphics) PaintOne(renderer, drawn);
    renderer.EndFrame();
}

void UiPainter::PaintOne(Renderer& renderer, const DrawnGraphic& drawn) {
    // Reach makes the same test, so a graphic skipped here also claims no pixels.
    if (drawn.alpha <= 0 || drawn.graphic->color.get().a <= 0) return;
    // Clip and alpha are stacked on the renderer; each push has its pop below, in reverse order.
    if (drawn.clip) renderer.PushClip(*drawn.clip, drawn.clipSoftness);
    renderer.PushAlpha(drawn.alpha);
    if (auto* image = dynamic_cast<const Image*>(drawn.graphic))
        PaintImage(renderer, *image, drawn.screenRect, drawn.pixelsPerUnit);
    if (auto* text = dynamic_cast<const Text*>(drawn.graphic))
        PaintText(renderer, *text, drawn.screenRect, drawn.pixelsPerUnit);
    renderer.PopAlpha();
    if (drawn.clip) renderer.PopClip();
}

uint64_t UiPainter::Look(const DrawnGraphic& drawn) {
    Fingerprint print;
    print.Add(drawn.screenRect);
    print.Add(drawn.alpha);
    // A missing clip is hashed as a rectangle of negative size, to tell it from an empty clip at
    // the origin.
    print.Add(drawn.clip.value_or(Rect{-1, -1, -1, -1}));
    print.Add(drawn.clipSoftness);
    print.Add(drawn.pixelsPerUnit);
    print.Add(drawn.graphic->color);
    if (auto* image = dynamic_cast<const Image*>(drawn.graphic)) {
        print.Add(image->sprite);
        print.Add(image->fillAmount);
        print.Add(image->type);
        print.Add(image->fillMethod);
        print.Add(image->cornerRadius);
        print.Add(image->outlineColor);
        print.Add(image->outlineWidth);
    }
    if (auto* text = dynamic_cast<const Text*>(drawn.graphic)) {
        print.Add(text->text);
        print.Add(text->fontSize);
        print.Add(text->fontStyle);
        print.Add(text->alignment);
    }
    return print.value();
}

// A pixel more on each side: sprites are rounded to whole pixels.
Rect UiPainter::Reach(Renderer& renderer, const DrawnGraphic& drawn) {
    if (drawn.alpha <= 0 || drawn.graphic->color.get().a <= 0) return {};
    Rect area = drawn.screenRect;
    if (auto* text = dynamic_cast<const Text*>(drawn.graphic)) {
        if (text->text.get().empty()) return {};
        // Lines can run outside the text's rect, so both areas count.
        area = area.Union(TextInk(renderer, *text, drawn.screenRect, drawn.pixelsPerUnit));
    }
    area = Rect{area.x - 1, area.y - 1, area.width + 2, area.height + 2}.WholePixels();
    if (drawn.clip) area = area.Intersect(drawn.clip->WholePixels());
    return area.Intersect({0, 0, float(renderer.width()), float(renderer.height())});
}

// Shares StyleOf with PaintText, so the font size measured is the one drawn.
Rect UiPainter::TextInk(Renderer& renderer, const Text& text, Rect rect, float pixelsPerUnit) {
    if (text.text.get().empty()) return {};
    return renderer.TextArea(text.text.get(), rect, StyleOf(text, pixelsPerUnit));
}

}  // namespace engine
