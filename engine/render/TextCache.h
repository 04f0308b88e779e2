#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/render/FontSet.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextBlock.h"
#include "engine/render/TextShape.h"

namespace engine {

// Rasterised texts by content, size, style and wrap width: a label drawn
// every frame is laid out and rasterised once.
class TextCache {
public:
    explicit TextCache(const FontFiles& files);

    const TextBlock& Get(std::string_view text, int fontSize, FontStyle style, int wrapWidth);
    // The same lines by their sizes, without rasterising them.
    const TextShape& Shape(std::string_view text, int fontSize, FontStyle style, int wrapWidth);
    void BeginFrame() {
        blocks_.BeginFrame();
        shapes_.BeginFrame();
    }
    size_t size() const { return blocks_.size(); }

private:
    struct Key {
        std::string text;
        int fontSize;
        FontStyle style;
        int wrapWidth;

        friend auto operator<=>(const Key&, const Key&) = default;
    };

    // Wraps the text as the font measures it, and makes each line with `lineOf`:
    // one wrapping for the masks and for the sizes, so both place alike.
    template <class Line>
    TextLines<Line> SetLines(const Key& key, Line (TextCache::*lineOf)(TTF_Font*, const std::string&));
    AlphaMask RasteriseLine(TTF_Font* font, const std::string& line);
    LineSize MeasureLine(TTF_Font* font, const std::string& line);
    void WarnOnce(const std::string& text, const std::string& reason);

    FontSet fonts_;
    FrameCache<Key, TextBlock> blocks_;
    FrameCache<Key, TextShape> shapes_;
    std::set<std::string> warned_;
};

}  // namespace engine
