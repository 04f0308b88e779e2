#pragma once

namespace engine {

// What a layout child asks for along one axis: at least `min`, ideally
// `preferred`, and a share of leftover space in proportion to `flexible`.
struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

}  // namespace engine
