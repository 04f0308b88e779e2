/*
 * Sets texts as wrapped lines and keeps the result, as masks to draw or as sizes for placing. Get
 * and Shape build the same key but use separate caches; on a miss both go through SetLines, which
 * fetches the font, wraps the text and turns each line into a mask or a size. When the font is
 * refused, the empty result is cached like any other.
 */
#include "engine/render/TextCache.h"

#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/WordWrap.h"

namespace engine {
namespace {

constexpr long kIdleFramesKept = 300;

// SDL_ttf wants a terminated string and the view may be a slice of a longer one, hence the copy. A
// line that cannot be measured counts as 0 wide.
int WidthOf(TTF_Font* font, std::string_view line) {
    int width = 0, height = 0;
    return TTF_SizeUTF8(font, std::string(line).c_str(), &width, &height) == 0 ? width : 0;
}

}  // namespace

TextCache::TextCache(const FontFiles& files) : fonts_(files), blocks_(kIdleFramesKept), shapes_(kIdleFramesKept) {}

const TextBlock& TextCache::Get(std::string_view text, int fontSize, FontStyle style, int wrapWidth) {
    Key key{std::string(text), fontSize, style, wrapWidth};
    if (TextBlock* cached = blocks_.Find(key)) return *cached;
    // Must be done before the key is moved into the cache, since SetLines reads it.
    TextBlock block = SetLines(key, &TextCache::RasteriseLine);
    return blocks_.Insert(std::move(key), std::move(block));
}

const TextShape& TextCache::Shape(std::string_view text, int fontSize, FontStyle style, int wrapWidth) {
    Key key{std::string(text), fontSize, style, wrapWidth};
    if (TextShape* cached = shapes_.Find(key)) return *cached;
    TextShape shape = SetLines(key, &TextCache::MeasureLine);
    return shapes_.Insert(std::move(key), std::move(shape));
}

template <class Line>
TextLines<Line> TextCache::SetLines(const Key& key, Line (TextCache::*lineOf)(TTF_Font*, const std::string&)) {
    TTF_Font* font = fonts_.Get(key.style, key.fontSize);
    if (!font) {
        WarnOnce(key.text, "font size " + std::to_string(key.fontSize) + " refused: " + TTF_GetError());
        return {};
    }
    TextLines<Line> set{{}, TTF_FontLineSkip(font), TTF_FontHeight(font)};
    auto widthOf = [font](std::string_view line) { return WidthOf(font, line); };
    for (const std::string& line : WrapWords(key.text, key.wrapWidth, widthOf))
        set.lines.push_back((this->*lineOf)(font, line));
    return set;
}

// SDL_ttf sizes a rendered line's surface as it sizes the line.
LineSize TextCache::MeasureLine(TTF_Font* font, const std::string& line) {
    LineSize size;
    if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &size.width, &size.height) != 0) return {};
    return size;
}

// FreeType renders white with coverage in alpha; the colour comes at blending.
AlphaMask TextCache::RasteriseLine(TTF_Font* font, const std::string& line) {
    // An empty line still gets its entry in the block, so it counts in TextLines::height().
    if (line.empty()) return {};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        WarnOnce(line, TTF_GetError());
        return {};
    }
    AlphaMask mask{surface->w, surface->h, std::vector<uint8_t>(static_cast<size_t>(surface->w) * surface->h)};
    const SDL_PixelFormat* format = surface->format;
    for (int y = 0; y < surface->h; ++y) {
        // Rows are `pitch` bytes apart, which may be more than four times the width, so each row's
        // start is worked out in bytes.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            mask.alpha[static_cast<size_t>(y) * surface->w + x] =
                static_cast<uint8_t>((row[x] & format->Amask) >> format->Ashift);
    }
    SDL_FreeSurface(surface);
    return mask;
}

// Goes by the text alone: a second reason for the same text is not logged.
void TextCache::WarnOnce(const std::string& text, const std::string& reason) {
    if (warned_.insert(text).second) Log::Warning("text \"" + text + "\" not drawn: " + reason);
}

}  // namespace engine
