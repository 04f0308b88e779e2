#pragma once

#include <functional>

namespace engine {

// Static game state (stores, registries, singleton slots) registers how to
// return to its start values, so tests can begin from a fresh process state
// with one call.
class StaticState {
public:
    static void RegisterReset(std::function<void()> reset);
    static void ResetAll();
};

}  // namespace engine
