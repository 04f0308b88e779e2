#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Project::Common::Utils::PlayFab {

// Wraps a backend callback so that it does nothing once its component is
// gone: answers can arrive after the component's object was destroyed.
template <class F>
auto WhileAlive(engine::Component& owner, F callback) {
    return [owner = engine::Ref<engine::Component>(owner), callback = std::move(callback)](const auto&... args) {
        if (owner) callback(args...);
    };
}

}  // namespace Project::Common::Utils::PlayFab
