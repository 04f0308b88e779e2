#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/PlayerPrefs.h"
#include "game/state/LevelKey.h"

namespace wordgame {

// One preference key and the one kind it is stored as (int32_t, std::string,
// float or bool). Reads return that kind and writes take only that kind, so
// reading a key as another kind does not compile instead of quietly giving
// the store's default.
template <class T>
class PrefKey {
    static_assert(std::same_as<T, int32_t> || std::same_as<T, std::string> || std::same_as<T, float> ||
                      std::same_as<T, bool>,
                  "preference keys hold int32_t, std::string, float or bool");

public:
    constexpr explicit PrefKey(std::string_view text) : text_(text) {}

    std::string name() const { return level_ ? LevelKey(text_, *level_) : std::string(text_); }

    bool Has() const { return engine::PlayerPrefs::HasKey(name()); }

    // The store's default (0, empty, 0, false) when absent.
    T Get() const {
        if constexpr (std::same_as<T, int32_t>) return engine::PlayerPrefs::GetInt(name());
        else if constexpr (std::same_as<T, std::string>) return engine::PlayerPrefs::GetString(name());
        else if constexpr (std::same_as<T, float>) return engine::PlayerPrefs::GetFloat(name());
        else return engine::PlayerPrefs::GetBool(name());
    }

    T GetOr(T absent) const { return Has() ? Get() : absent; }

    template <class V>
        requires std::same_as<V, T> || (std::same_as<T, std::string> && std::convertible_to<V, std::string_view>)
    void Set(const V& value) const {
        if constexpr (std::same_as<T, int32_t>) engine::PlayerPrefs::SetInt(name(), value);
        else if constexpr (std::same_as<T, std::string>) engine::PlayerPrefs::SetString(name(), value);
        else if constexpr (std::same_as<T, float>) engine::PlayerPrefs::SetFloat(name(), value);
        else engine::PlayerPrefs::SetBool(name(), value);
    }

    void Delete() const { engine::PlayerPrefs::DeleteKey(name()); }

    constexpr PrefKey(std::string_view prefix, int32_t level) : text_(prefix), level_(level) {}

private:
    std::string_view text_;
    std::optional<int32_t> level_;
};

}  // namespace wordgame
