#pragma once

#include "engine/render/FontFiles.h"
#include "engine/ui/Text.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The open regular and bold fonts. Both files are opened up front, so a
// missing or broken one stops the renderer at once with the file's name.
class FontSet {
public:
    explicit FontSet(const FontFiles& files);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The font of that style set to `pixelSize`; null if FreeType refuses the size.
    TTF_Font* Get(FontStyle style, int pixelSize);

private:
    struct SizedFont {
        TTF_Font* font = nullptr;
        int size = 0;
    };

    static SizedFont Open(const std::filesystem::path& path);

    SizedFont regular_;
    SizedFont bold_;
};

}  // namespace engine
