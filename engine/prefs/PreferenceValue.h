#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

// The four kinds a preference key can hold; a key holds one kind at a time.
using PreferenceValue = std::variant<std::int32_t, std::string, float, bool>;

// Every key of a store with its value; ordered so the saved file is stable.
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

}  // namespace engine
