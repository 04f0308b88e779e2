#pragma once

#include <cstdint>
#include <string_view>

#include "game/state/PrefKey.h"

namespace wordgame {

// A family of per-level keys of one kind: the prefix followed by the level
// number. Only a level's key can be read or written, never the bare prefix.
template <class T>
class LevelPrefKey {
public:
    constexpr explicit LevelPrefKey(std::string_view prefix) : prefix_(prefix) {}

    constexpr PrefKey<T> operator()(int32_t level) const { return PrefKey<T>(prefix_, level); }

private:
    std::string_view prefix_;
};

}  // namespace wordgame
