#pragma once

#include "engine/core/StaticState.h"

namespace Project::Utils {

// Registers, once per singleton type, how its statics return to their start
// values when tests reset the process state.
template <class Statics>
void RegisterStaticsReset() {
    static const bool registered = (engine::StaticState::RegisterReset([] { Statics::ResetStatics(); }), true);
    (void)registered;
}

}  // namespace Project::Utils
