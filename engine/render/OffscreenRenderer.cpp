/*
 * Draws shapes, sprites and text in software into an SDL surface, its own or one lent through
 * DrawInto. Callers' rectangles have y pointing up, and ToFrame turns them into rows counted from
 * the top. A drawing call makes a Shade from its colour and the alpha stack, keeps to the pixels
 * inside the current clip and blends them. BeginFrame only notes the clear; the next visible draw,
 * EndFrame or a read of the pixels carries it out, unless that draw hides it completely. Alphas
 * and clips pushed in a frame must be popped before the next BeginFrame.
 */
#include "engine/render/OffscreenRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/PngFile.h"
#include "engine/render/RoundedBox.h"
#include "engine/render/SdlError.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextShape.h"

namespace engine {
namespace {

// Clamped first, so a channel outside 0 to 1 cannot wrap round in the byte; 0.5 becomes 128.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

// Where a block of `content` pixels starts inside `space`: 0 at the start, 0.5 centred, 1 at the end.
float Place(float space, float content, float where) { return (space - content) * where; }

// The factor for Place: a 40-pixel line in a 100-pixel box starts at 0, 30 or 60.
float HorizontalPlace(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft: return 0;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return 1;
    }
    return 0.5f;
}

float VerticalPlace(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight: return 0;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: return 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight: return 1;
    }
    return 0.5f;
}

// Rounds outwards, so a pixel the rectangle only touches is included and its coverage decides:
// 10.3 to 20.1 gives columns 10 to 20, with 21 as the open end.
PixelBox PixelsUnder(Rect rect) {
    return {static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
            static_cast<int>(std::ceil(rect.x + rect.width)), static_cast<int>(std::ceil(rect.y + rect.height))};
}

}  // namespace

OffscreenRenderer::OffscreenRenderer(int width, int height, const FontFiles& fonts) : OffscreenRenderer(fonts) {
    Resize(width, height);
}

// Leaves the renderer without a surface. Resize or DrawInto must give it one before the size is
// asked for or anything is drawn.
OffscreenRenderer::OffscreenRenderer(const FontFiles& fonts)
    : text_(std::make_unique<TextCache>(fonts)), sprites_(std::make_unique<SpriteLibrary>()) {}

// Frees the surface only if it is the renderer's own; a lent one stays with its owner.
OffscreenRenderer::~OffscreenRenderer() { Use(nullptr, false); }

int OffscreenRenderer::width() const { return surface_->w; }
int OffscreenRenderer::height() const { return surface_->h; }

void OffscreenRenderer::Resize(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("frame size " + std::to_string(width) + "x" + std::to_string(height) + " is empty");
    // Made before the old surface is let go, so a failure leaves the current frame in place.
    SDL_Surface* resized = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XBGR8888);
    if (!resized) throw SdlError("cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " frame");
    Use(resized, true);
}

// The blending code reads a pixel as one uint32_t with 8 whole bits per channel, hence 4 bytes and
// no loss. A refused target leaves the present surface in use; an accepted one is not owned and
// must outlive its use here.
bool OffscreenRenderer::DrawInto(SDL_Surface* target) {
    const SDL_PixelFormat& format = *target->format;
    if (format.BytesPerPixel != 4 || format.Rloss != 0 || format.Gloss != 0 || format.Bloss != 0) return false;
    Use(target, false);
    return true;
}

void OffscreenRenderer::Use(SDL_Surface* surface, bool owned) {
    if (ownsSurface_) SDL_FreeSurface(surface_);
    pendingClear_.reset();  // for the surface let go
    surface_ = surface;
    ownsSurface_ = owned;
    if (!surface_) return;
    redShift_ = surface_->format->Rshift;
    greenShift_ = surface_->format->Gshift;
    blueShift_ = surface_->format->Bshift;
    // The clip's columns and rows are sized to the surface, so they are made again for the new
    // one.
    clips_.Reset(surface_->w, surface_->h);
}

void OffscreenRenderer::BeginFrame(Color clear) {
    BeginFrame(clear, {0, 0, float(width()), float(height())});
}

void OffscreenRenderer::BeginFrame(Color clear, Rect area) {
    assert(alphas_.size() == 1 && clips_.empty() && "alpha or clip pushed in the last frame and not popped");
    // Where asserts are compiled out, this drops alphas left over from the last frame and keeps
    // the base one.
    alphas_.resize(1);
    clips_.Reset(width(), height(), PixelsUnder(ToFrame(area)));
    text_->BeginFrame();
    sprites_->BeginFrame();
    pendingClear_.reset();
    // An area that misses the frame has nothing to clear, so no clear is noted.
    if (!clips_.outermost().empty())
        pendingClear_ = SDL_MapRGB(surface_->format, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b));
}

// A frame in which nothing visible was drawn still has its clear due.
void OffscreenRenderer::EndFrame() { ClearIfPending(); }

// Clears the frame's area only; pixels outside it keep what they held. Const because SavePng and
// PixelAt need the clear done before they read.
void OffscreenRenderer::ClearIfPending() const {
    if (!pendingClear_) return;
    const PixelBox& box = clips_.outermost();
    SDL_Rect cleared{box.left, box.top, box.right - box.left, box.bottom - box.top};
    SDL_FillRect(surface_, &cleared, *pendingClear_);
    pendingClear_.reset();
}

void OffscreenRenderer::FillRoundedRect(Rect rect, Color color, float cornerRadius) {
    Rect box = ToFrame(rect);
    const shapes::RoundedBox rounded(box, cornerRadius);
    FillConvex(
        box, color, [&](Vector2 p) { return shapes::Coverage(rounded.Distance(p)); },
        [&](float y) { return rounded.RowIsStraight(y); });
}

void OffscreenRenderer::FillHorizontal(Rect rect, Color color, float fraction, float cornerRadius) {
    Rect box = ToFrame(rect);
    float cut = box.x + box.width * std::clamp(fraction, 0.0f, 1.0f);
    // Rounded as the whole box, not as the filled part, so the cut is a straight vertical edge. A
    // box at x 10 and 200 wide, filled by 0.25, is cut at 60.
    const shapes::RoundedBox rounded(box, cornerRadius);
    // Pixels a whole pixel past the cut have no coverage: they are left out, not worked out.
    const Rect reached{box.x, box.y, std::min(box.width, cut + 1 - box.x), box.height};
    // The smaller coverage stands for the overlap of box and filled side. The overlap of two
    // convex shapes is convex, as FillConvex needs.
    FillConvex(
        reached, color,
        [&](Vector2 p) { return std::min(shapes::Coverage(rounded.Distance(p)), shapes::Coverage(p.x - cut)); },
        [&](float y) { return rounded.RowIsStraight(y); });
}

void OffscreenRenderer::FillRadial(Rect rect, Color color, float fraction, float cornerRadius) {
    if (fraction <= 0) return;
    Rect box = ToFrame(rect);
    Vector2 centre = box.center();
    const shapes::RoundedBox rounded(box, cornerRadius);
    // A wedge of more than half a turn is not convex, so a row may be covered in two pieces and
    // FillConvex cannot be used.
    FillEachPixel(box, color, [&](Vector2 p) {
        return std::min(shapes::Coverage(rounded.Distance(p)), shapes::WedgeCoverage(p - centre, fraction));
    });
}

void OffscreenRenderer::DrawSprite(std::string_view name, Rect rect, Color color) {
    if (!SpriteLibrary::Has(name)) {
        // emplace reports an insertion only the first time, so each unknown name is logged once
        // and not every frame.
        if (unknownSprites_.emplace(name).second)
            Log::Warning("unknown sprite \"" + std::string(name) + "\" not drawn");
        return;
    }
    Rect box = ToFrame(rect);
    // The sprite is a square on the shorter side, centred: in a 100 by 40 box it is 40 wide and
    // starts 30 from the left.
    int side = static_cast<int>(std::lround(std::min(box.width, box.height)));
    if (side <= 0) return;
    int left = static_cast<int>(std::lround(box.x + Place(box.width, side, 0.5f)));
    int top = static_cast<int>(std::lround(box.y + Place(box.height, side, 0.5f)));
    BlendMask(*sprites_->Get(name, side), left, top, color);
}

void OffscreenRenderer::DrawText(std::string_view text, Rect rect, const TextStyle& style) {
    if (text.empty() || style.fontSize <= 0) return;
    Rect box = ToFrame(rect);
    const TextBlock& block = text_->Get(text, style.fontSize, style.fontStyle, WrapWidth(box));
    ForEachLine(block, box, style,
                [&](const AlphaMask& line, int left, int top) { BlendMask(line, left, top, style.color); });
}

// From the lines' sizes alone: a text measured off screen is never rasterised.
Rect OffscreenRenderer::TextArea(std::string_view text, Rect rect, const TextStyle& style) {
    if (text.empty() || style.fontSize <= 0) return {};
    Rect box = ToFrame(rect);
    Rect area;
    ForEachLine(text_->Shape(text, style.fontSize, style.fontStyle, WrapWidth(box)), box, style,
                [&](const LineSize& line, int left, int top) {
                    area = area.Union(
                        {float(left), float(height() - top - line.height), float(line.width), float(line.height)});
                });
    return area;
}

// DrawText and TextArea both wrap at this width, so they break a text into the same lines.
int OffscreenRenderer::WrapWidth(Rect box) { return static_cast<int>(std::floor(box.width)); }

// Works on rasterised lines and on bare sizes alike, so TextArea reports the very places where
// DrawText draws.
template <class Lines, class Visit>
void OffscreenRenderer::ForEachLine(const Lines& block, Rect box, const TextStyle& style, Visit visit) {
    // A block taller than its box gives a negative offset: 50 pixels centred in 30 start 10 above
    // the box and end 10 below it.
    float top = box.y + Place(box.height, static_cast<float>(block.height()), VerticalPlace(style.alignment));
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const auto& line = block.lines[i];
        float left = box.x + Place(box.width, static_cast<float>(line.width), HorizontalPlace(style.alignment));
        // The top is rounded once and whole line skips are added to it, which keeps the lines
        // evenly spaced.
        visit(line, static_cast<int>(std::lround(left)),
              static_cast<int>(std::lround(top)) + static_cast<int>(i) * block.lineSkip);
    }
}

// Each entry is the product of all alphas up to it, so 0.5 inside 0.5 stores 0.25 and a pop brings
// back the outer value without a division.
void OffscreenRenderer::PushAlpha(float alpha) { alphas_.push_back(alphas_.back() * std::clamp(alpha, 0.0f, 1.0f)); }

void OffscreenRenderer::PopAlpha() {
    assert(alphas_.size() > 1 && "PopAlpha without a PushAlpha");
    alphas_.pop_back();
}

void OffscreenRenderer::PushClip(Rect rect, float softness) { clips_.Push(ToFrame(rect), std::max(softness, 0.0f)); }

void OffscreenRenderer::PopClip() { clips_.Pop(); }

void OffscreenRenderer::SavePng(const std::filesystem::path& path) const {
    ClearIfPending();
    SavePngFile(surface_, path);
}

// Rows count from the top of the frame, unlike the rectangles given to the drawing calls.
Pixel OffscreenRenderer::PixelAt(int column, int row) const {
    assert(column >= 0 && column < width() && row >= 0 && row < height());
    ClearIfPending();
    const auto* line =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + row * surface_->pitch);
    uint32_t value = line[column];
    return {static_cast<uint8_t>(value >> redShift_), static_cast<uint8_t>(value >> greenShift_),
            static_cast<uint8_t>(value >> blueShift_)};
}

size_t OffscreenRenderer::cachedTextCount() const { return text_->size(); }

// Only y changes, from the bottom edge measured upwards to the top edge measured downwards: y 10
// and height 20 in a frame 100 high give 70.
Rect OffscreenRenderer::ToFrame(Rect rect) const {
    return {rect.x, static_cast<float>(height()) - rect.y - rect.height, rect.width, rect.height};
}

struct OffscreenRenderer::Shade {
    uint8_t r, g, b;
    uint32_t opaque;  // the colour as a pixel of the frame
    float alpha;      // the colour's own alpha times the alpha stack

    // Below half a level of 255 no pixel changes (BlendPixel rounds it away),
    // as with an overlay waiting at the last, tiny step of its fade.
    bool Visible() const { return alpha * 255 + 0.5f >= 1; }
};

OffscreenRenderer::Shade OffscreenRenderer::ShadeOf(Color color) const {
    uint8_t r = ToByte(color.r), g = ToByte(color.g), b = ToByte(color.b);
    uint32_t opaque = uint32_t{r} << redShift_ | uint32_t{g} << greenShift_ | uint32_t{b} << blueShift_;
    return {r, g, b, opaque, std::clamp(color.a, 0.0f, 1.0f) * alphas_.back()};
}

// The pitch is in bytes and may include padding after the last pixel, so the step is taken before
// the cast to pixels.
uint32_t* OffscreenRenderer::Row(int y) const {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch);
}

// Every pixel of the area gets the fill's own colour: opaque, unfaded by a
// clip, and fully covered. The covered pixels of a convex shape are convex,
// so the area's corner pixels stand for all of it.
template <class CoverageAt>
bool OffscreenRenderer::CoversTheFrameArea(const PixelBox& pixels, const Shade& shade, CoverageAt coverageAt) const {
    const PixelBox& area = clips_.outermost();
    // Rounded as in BlendRun, so both agree on what is opaque: an alpha of 0.999 counts as 255.
    if (static_cast<int>(shade.alpha * 255 + 0.5f) < 255 || !(pixels.Intersect(area) == area) ||
        !(clips_.solid().Intersect(area) == area))
        return false;
    // Asked only while a clear is pending, which BeginFrame notes only for an area that is not
    // empty, so the corner pixels exist.
    for (int x : {area.left, area.right - 1})
        for (int y : {area.top, area.bottom - 1})
            if (coverageAt(Vector2{x + 0.5f, y + 0.5f}) < 1) return false;
    return true;
}

// Treats a row as a partly covered left end, a fully covered middle and a partly covered right
// end. That holds only for convex shapes, and all rows that straightRow accepts must have the same
// coverage, because they share one set of ends.
template <class CoverageAt, class StraightRow>
void OffscreenRenderer::FillConvex(Rect frameRect, Color color, CoverageAt coverageAt, StraightRow straightRow) {
    const Shade shade = ShadeOf(color);
    const PixelBox pixels = PixelsUnder(frameRect).Intersect(clips_.bounds());
    if (!shade.Visible() || pixels.empty()) return;
    // Must come before ClearIfPending, which then has nothing to do: the fill overwrites every
    // pixel the clear would have set.
    if (pendingClear_ && CoversTheFrameArea(pixels, shade, coverageAt)) pendingClear_.reset();
    ClearIfPending();
    bool straightEndsKnown = false;
    for (int y = pixels.top; y < pixels.bottom; ++y) {
        const bool straight = straightRow(y + 0.5f);
        // Each curved row works out its own ends. The first straight row after one does too, and
        // the straight rows that follow it use those ends again.
        if (!straight || !straightEndsKnown) {
            auto coverage = [&](int x) { return coverageAt(Vector2{x + 0.5f, y + 0.5f}); };
            leftEnd_.clear();
            rightEnd_.clear();
            int left = pixels.left, right = pixels.right;
            // Stops at the first fully covered pixel. A row without one goes into the left end as
            // a whole, which leaves the right scan nothing, so no pixel is blended twice.
            for (float c = 0; left < right && (c = coverage(left)) < 1; ++left) leftEnd_.push_back(c);
            for (float c = 0; right > left && (c = coverage(right - 1)) < 1; --right) rightEnd_.push_back(c);
            straightEndsKnown = straight;
        }
        const int left = pixels.left + int(leftEnd_.size()), right = pixels.right - int(rightEnd_.size());
        for (size_t i = 0; i < leftEnd_.size(); ++i) BlendPixel(pixels.left + int(i), y, shade, leftEnd_[i]);
        // The right end was gathered from the outside in, so its first entry belongs to the last
        // column.
        for (size_t i = 0; i < rightEnd_.size(); ++i) BlendPixel(pixels.right - 1 - int(i), y, shade, rightEnd_[i]);
        BlendRun(left, right, y, shade);
    }
}

// Asks for the coverage of every pixel and assumes nothing about the shape, so it cannot tell that
// a pending clear would be hidden and always carries it out.
template <class CoverageAt>
void OffscreenRenderer::FillEachPixel(Rect frameRect, Color color, CoverageAt coverageAt) {
    const Shade shade = ShadeOf(color);
    const PixelBox pixels = PixelsUnder(frameRect).Intersect(clips_.bounds());
    if (!shade.Visible() || pixels.empty()) return;
    ClearIfPending();
    for (int y = pixels.top; y < pixels.bottom; ++y)
        for (int x = pixels.left; x < pixels.right; ++x)
            BlendPixel(x, y, shade, coverageAt(Vector2{x + 0.5f, y + 0.5f}));
}

void OffscreenRenderer::BlendMask(const AlphaMask& mask, int left, int top, Color color) {
    const Shade shade = ShadeOf(color);
    // Cut to the mask's own box as well as the clip, which keeps the mask lookups below in range.
    const PixelBox pixels = PixelBox{left, top, left + mask.width, top + mask.height}.Intersect(clips_.bounds());
    if (!shade.Visible() || pixels.empty()) return;
    ClearIfPending();
    // Where no clip fades it, each level of coverage blends with one alpha
    // (BlendPixel's at a factor of 1), worked out once.
    std::array<int, 256> unfadedAlpha;
    // At a shade alpha of 0.5, a coverage of 128 becomes an alpha of 64.
    for (int coverage = 0; coverage < 256; ++coverage)
        unfadedAlpha[coverage] = static_cast<int>(shade.alpha * (coverage / 255.0f) * 255 + 0.5f);
    const PixelBox& solid = clips_.solid();
    for (int y = pixels.top; y < pixels.bottom; ++y) {
        uint32_t* row = Row(y);
        const bool solidRow = y >= solid.top && y < solid.bottom;
        for (int x = pixels.left; x < pixels.right; ++x) {
            const uint8_t coverage = mask.at(x - left, y - top);
            if (!coverage) continue;
            if (solidRow && x >= solid.left && x < solid.right) {
                Mix(row[x], shade, unfadedAlpha[coverage]);
            } else {
                BlendPixel(x, y, shade, coverage / 255.0f);
            }
        }
    }
}

// The pixel must lie inside the clip's bounds, as Factor holds only there. All factors are
// multiplied before the one rounding: alpha, coverage and clip at 0.5 each give 32 of 255.
void OffscreenRenderer::BlendPixel(int x, int y, const Shade& shade, float coverage) {
    Mix(Row(y)[x], shade, static_cast<int>(shade.alpha * coverage * clips_.Factor(x, y) * 255 + 0.5f));
}

// Mix's sums, byte by byte in 16-bit arithmetic, which compilers vectorise: a
// sum stays below 255 * 255 + 128, and below 65535 v / 255 is (v + 1 + (v >> 8)) >> 8.
// The byte no channel uses ends at 0, as Mix leaves it.
void OffscreenRenderer::MixRun(uint32_t* begin, uint32_t* end, const Shade& shade, int alpha) const {
    std::array<uint16_t, 4> add{}, times{};
    for (auto [source, shift] : {std::pair{shade.r, redShift_}, {shade.g, greenShift_}, {shade.b, blueShift_}}) {
        // Finds the channel's byte in memory: a shift of 16 is byte 2 on a little-endian machine
        // and byte 1 on a big-endian one.
        const int byte = std::endian::native == std::endian::little ? shift / 8 : 3 - shift / 8;
        add[byte] = static_cast<uint16_t>(source * alpha + 127);
        times[byte] = static_cast<uint16_t>(255 - alpha);
    }
    auto* bytes = reinterpret_cast<uint8_t*>(begin);
    const size_t count = static_cast<size_t>(end - begin) * 4;
    for (size_t i = 0; i < count; i += 4)
        for (size_t b = 0; b < 4; ++b) {
            const uint16_t sum = static_cast<uint16_t>(add[b] + bytes[i + b] * times[b]);
            // For a sum of 25500 this is (25500 + 1 + 99) >> 8 = 100, the same as 25500 / 255.
            bytes[i + b] = static_cast<uint8_t>((sum + 1 + (sum >> 8)) >> 8);
        }
}

// MixRun has to give the same results, or a seam would show where a run meets pixels blended one
// by one.
void OffscreenRenderer::Mix(uint32_t& pixel, const Shade& shade, int alpha) const {
    if (alpha <= 0) return;
    if (alpha >= 255) {
        pixel = shade.opaque;
        return;
    }
    auto mix = [&](uint8_t source, int shift) {
        const int target = static_cast<int>((pixel >> shift) & 0xFF);
        // Adding 127 rounds to the nearest level: 200 over 100 at alpha 128 is 38300 + 127, and
        // divided by 255 that gives 150.
        return static_cast<uint32_t>((source * alpha + target * (255 - alpha) + 127) / 255) << shift;
    };
    pixel = mix(shade.r, redShift_) | mix(shade.g, greenShift_) | mix(shade.b, blueShift_);
}

// Fully covered pixels: where no clip fades them, one alpha serves the whole
// run (BlendPixel's at full coverage and factor).
void OffscreenRenderer::BlendRun(int left, int right, int y, const Shade& shade) {
    const PixelBox& solid = clips_.solid();
    const bool solidRow = y >= solid.top && y < solid.bottom;
    // Splits the run in three: for 10 to 50 with the clip solid from 20 to 40, only the middle
    // takes the fast path. On a row that is not solid both cuts fall at the right end, so the
    // first loop blends it all.
    const int solidLeft = solidRow ? std::clamp(solid.left, left, right) : right;
    // Clamped from solidLeft upwards, so the middle part can be empty but never runs backwards.
    const int solidRight = solidRow ? std::clamp(solid.right, solidLeft, right) : right;
    for (int x = left; x < solidLeft; ++x) BlendPixel(x, y, shade, 1);
    const int alpha = static_cast<int>(shade.alpha * 255 + 0.5f);
    uint32_t* row = Row(y);
    if (alpha >= 255) {
        std::fill(row + solidLeft, row + solidRight, shade.opaque);
    } else {
        MixRun(row + solidLeft, row + solidRight, shade, alpha);
    }
    for (int x = solidRight; x < right; ++x) BlendPixel(x, y, shade, 1);
}

}  // namespace engine
