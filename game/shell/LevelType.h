#pragma once

#include <cstdint>
#include <string_view>

namespace wordgame {

// The two level sets; an installation plays the one it received at its first launch.
enum class LevelType : int32_t { Android = 0, Ios = 1 };

std::string_view LevelTypeName(LevelType type);

}  // namespace wordgame
