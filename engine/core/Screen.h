#pragma once

#include <optional>

#include "engine/core/Rect.h"

namespace engine {

// Size of the screen (window, or headless surface) in pixels.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // The area not covered by notches or system bars; the whole screen unless set.
    static Rect safeArea();

    struct State {
        int width = 1080;
        int height = 1920;
        float dpi = 160;
        std::optional<Rect> safeArea;

        void SetSize(int w, int h) {
            width = w;
            height = h;
        }
    };
};

}  // namespace engine
