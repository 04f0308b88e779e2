/*
 * Collects reset callbacks and runs them in registration order.
 */
#include "engine/core/StaticState.h"

#include <vector>

namespace engine {
namespace {
// Built on first use, so static initializers elsewhere can register in any order.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> all;
    return all;
}
}  // namespace

void StaticState::RegisterReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void StaticState::ResetAll() {
    for (auto& reset : resets()) reset();
}

}  // namespace engine
