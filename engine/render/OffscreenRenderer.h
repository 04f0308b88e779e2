#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/ClipStack.h"
#include "engine/render/FontFiles.h"
#include "engine/render/Pixel.h"
#include "engine/render/Renderer.h"

struct SDL_Surface;

namespace engine {

struct AlphaMask;
class SpriteLibrary;
class TextCache;

// Draws in software into an XBGR8888 surface (or a window's own 32-bit
// surface) with its own rasteriser: the same input gives the same pixels run
// after run, and pixels are blended one by one, which is what soft clip edges
// need. Needs no display and starts no SDL subsystem.
class OffscreenRenderer : public Renderer {
public:
    // Throws when a font file is missing or unreadable, naming it.
    OffscreenRenderer(int width, int height, const FontFiles& fonts = {});
    ~OffscreenRenderer() override;
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    int width() const override;
    int height() const override;

    void BeginFrame(Color clear) override;
    void BeginFrame(Color clear, Rect area) override;
    void EndFrame() override;

    void FillRoundedRect(Rect rect, Color color, float cornerRadius) override;
    void FillHorizontal(Rect rect, Color color, float fraction, float cornerRadius) override;
    void FillRadial(Rect rect, Color color, float fraction, float cornerRadius) override;
    void DrawSprite(std::string_view name, Rect rect, Color color) override;
    void DrawText(std::string_view text, Rect rect, const TextStyle& style) override;
    Rect TextArea(std::string_view text, Rect rect, const TextStyle& style) override;

    void PushAlpha(float alpha) override;
    void PopAlpha() override;
    void PushClip(Rect rect, float softness) override;
    void PopClip() override;

    // Writes the frame as drawn so far; throws naming the file on failure.
    void SavePng(const std::filesystem::path& path) const;
    // A pixel of the frame as the saved image has it: row 0 is the top row.
    Pixel PixelAt(int column, int row) const;
    // How many laid-out texts are kept for the next frames.
    size_t cachedTextCount() const;

protected:
    // With no frame yet: Resize or DrawInto gives it one before anything else.
    explicit OffscreenRenderer(const FontFiles& fonts);
    // A new frame of the new size, black until the next BeginFrame.
    void Resize(int width, int height);
    // Draws from now on straight into `target`, which its owner keeps alive
    // until the next Resize or DrawInto: a window's surface, so that no second
    // copy of the frame is kept. Refused (false) unless it has 8 bits a channel in 32.
    bool DrawInto(SDL_Surface* target);
    SDL_Surface* surface() const { return surface_; }
    // The pixels the frame being drawn may change (top-left origin).
    const PixelBox& frameArea() const { return clips_.outermost(); }

private:
    struct Shade;

    // The engine's bottom-left rectangle in the frame's top-left pixels.
    Rect ToFrame(Rect rect) const;
    // Calls visit(line, left, top) for each line of a TextBlock or TextShape
    // set in `box` (frame pixels), where DrawText puts it.
    template <class Lines, class Visit>
    void ForEachLine(const Lines& block, Rect box, const TextStyle& style, Visit visit);
    static int WrapWidth(Rect box);
    Shade ShadeOf(Color color) const;
    // The frame's clear waits for its first drawing: a fill that covers the
    // whole area opaquely makes it needless (a screen's background).
    void ClearIfPending() const;
    template <class CoverageAt>
    bool CoversTheFrameArea(const PixelBox& pixels, const Shade& shade, CoverageAt coverageAt) const;
    // Fills by rows: the exact coverage only at each row's ends, which needs
    // the fully covered pixels of a row to be one run (true of convex shapes).
    // The ends of the rows where straightRow(y) holds (coverage depends on x
    // alone there) are worked out once for all of them.
    template <class CoverageAt, class StraightRow>
    void FillConvex(Rect frameRect, Color color, CoverageAt coverageAt, StraightRow straightRow);
    template <class CoverageAt>
    void FillEachPixel(Rect frameRect, Color color, CoverageAt coverageAt);
    void BlendMask(const AlphaMask& mask, int left, int top, Color color);
    void BlendPixel(int x, int y, const Shade& shade, float coverage);
    void BlendRun(int left, int right, int y, const Shade& shade);
    // Integer "over" blending on the opaque frame, rounded to nearest.
    void Mix(uint32_t& pixel, const Shade& shade, int alpha) const;
    // The same along a run, at an alpha below 255.
    void MixRun(uint32_t* begin, uint32_t* end, const Shade& shade, int alpha) const;
    uint32_t* Row(int y) const;
    void Use(SDL_Surface* surface, bool owned);

    SDL_Surface* surface_ = nullptr;
    bool ownsSurface_ = false;
    int redShift_ = 0, greenShift_ = 0, blueShift_ = 0;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<SpriteLibrary> sprites_;
    std::vector<float> alphas_{1.0f};
    ClipStack clips_;
    mutable std::optional<uint32_t> pendingClear_;  // the clear colour as a pixel
    // A row's partly covered pixels from its left end and from its right end, inwards.
    std::vector<float> leftEnd_, rightEnd_;
    std::set<std::string> unknownSprites_;
};

}  // namespace engine
