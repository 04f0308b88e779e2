/*
 * Opens a regular and a bold font and hands either out at a requested pixel size. Each style has
 * one handle that is resized in place, so a handle from Get keeps its size only until that style
 * is asked for at another.
 */
#include "engine/render/FontSet.h"

#include <SDL_ttf.h>

#include <stdexcept>

#include "engine/render/SdlError.h"

namespace engine {
namespace {

constexpr int kOpeningSize = 16;

}  // namespace

FontSet::FontSet(const FontFiles& files) {
    if (TTF_Init() != 0) throw SdlError("cannot start the font library");
    try {
        regular_ = Open(files.regular);
        bold_ = Open(files.bold);
    } catch (...) {
        // A constructor that throws gets no destructor call; only the regular font can be open
        // here, as the bold one comes last.
        if (regular_.font) TTF_CloseFont(regular_.font);
        TTF_Quit();
        throw;
    }
}

FontSet::~FontSet() {
    TTF_CloseFont(regular_.font);
    TTF_CloseFont(bold_.font);
    TTF_Quit();
}

FontSet::SizedFont FontSet::Open(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        throw std::runtime_error("font file not found: " + path.string());
    TTF_Font* font = TTF_OpenFont(path.c_str(), kOpeningSize);
    if (!font) throw SdlError("cannot open font file " + path.string());
    return {font, kOpeningSize};
}

TTF_Font* FontSet::Get(FontStyle style, int pixelSize) {
    SizedFont& sized = style == FontStyle::Bold ? bold_ : regular_;
    if (sized.size != pixelSize) {
        if (TTF_SetFontSize(sized.font, pixelSize) != 0) return nullptr;
        // Noted only after success, so a refused size is tried again.
        sized.size = pixelSize;
    }
    return sized.font;
}

}  // namespace engine
