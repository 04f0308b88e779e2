#include "sdk/remote/RemoteSettings.h"

#include <atomic>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"

namespace sdk {

engine::Event<> RemoteSettings::Updated;

namespace {

RemoteSettings::Values currentValues;
// Deliveries posted before a reset belong to the state that was reset; they are dropped.
std::atomic<int> currentGeneration{0};

void Reset() {
    currentValues.clear();
    ++currentGeneration;
    RemoteSettings::Updated.Clear();
}

[[maybe_unused]] const bool resetRegistered = (engine::StaticState::RegisterReset(&Reset), true);

}  // namespace

void RemoteSettings::Fetch(Values values) {
    int generation = currentGeneration.load();
    engine::World::current().mainThread().Post(
        [values = std::move(values), generation]() mutable { Apply(std::move(values), generation); });
}

void RemoteSettings::Apply(Values values, int generation) {
    if (generation != currentGeneration.load()) return;
    currentValues = std::move(values);
    engine::Log::Debug(fmt::format("RemoteSettings: {} values arrived", currentValues.size()));
    Updated.Invoke();
}

std::int32_t RemoteSettings::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Get(key, defaultValue, "an integer");
}

bool RemoteSettings::GetBool(std::string_view key, bool defaultValue) { return Get(key, defaultValue, "a boolean"); }

bool RemoteSettings::HasKey(std::string_view key) { return currentValues.find(key) != currentValues.end(); }

template <class T>
T RemoteSettings::Get(std::string_view key, T defaultValue, std::string_view kindName) {
    auto found = currentValues.find(key);
    if (found == currentValues.end()) return defaultValue;
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    engine::Log::Warning(fmt::format("RemoteSettings: \"{}\" is not {}; using the default", key, kindName));
    return defaultValue;
}

}  // namespace sdk
