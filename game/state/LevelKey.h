#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace wordgame {

// A per-level preference key: the prefix followed by the level number in
// decimal digits, nothing between ("words" and level 12 give "words12").
inline std::string LevelKey(std::string_view prefix, int32_t level) {
    return std::string(prefix) + std::to_string(level);
}

}  // namespace wordgame
