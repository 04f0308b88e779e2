/*
 * Picks a store address by platform and hands it to the system to open.
 */
#include "game/services/WSANativeStore.h"

#include "engine/core/Application.h"
#include "engine/core/StaticState.h"

namespace wordgame {
namespace {

// Keeps a page set for one run from carrying over into the next.
[[maybe_unused]] const bool resetRegistered =
    (engine::StaticState::RegisterReset([] { WSANativeStore::deploymentStorePageUrl.clear(); }), true);

}  // namespace

void WSANativeStore::ShowAppStorePage() {
    if (engine::Application::platform() == engine::RuntimePlatform::Desktop) {
        engine::Application::OpenURL(deploymentStorePageUrl);
        return;
    }
    // Every platform but the desktop gets here; the app's identifier completes the link.
    engine::Application::OpenURL(kStoreLinkPrefix + engine::Application::identifier());
}

}  // namespace wordgame
