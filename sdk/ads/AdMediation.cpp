/*
 * Holds the mediation in use as a non-owning pointer, falling back to the process-wide simulated
 * network; a reset forgets the pointer and puts a fresh network in place.
 */
#include "sdk/ads/AdMediation.h"

#include "engine/core/StaticState.h"
#include "sdk/ads/SimulatedAdNetwork.h"

namespace sdk {
namespace {

AdMediation* installed = nullptr;

void Reset() {
    installed = nullptr;
    SimulatedAdNetwork::ProcessWide() = SimulatedAdNetwork();
}

[[maybe_unused]] const bool resetRegistered = (engine::StaticState::RegisterReset(&Reset), true);

}  // namespace

AdMediation& AdMediation::Instance() { return installed ? *installed : SimulatedAdNetwork::ProcessWide(); }

void AdMediation::Install(AdMediation* mediation) { installed = mediation; }

}  // namespace sdk
