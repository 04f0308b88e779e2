/*
 * Passes the canvas's scale for the current screen size to the simulated ad screen on every
 * update, so resizing is followed.
 */
#include "game/shell/BannerBandFit.h"

#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/ads/SimulatedAdNetwork.h"

namespace wordgame {

void BannerBandFit::Update() {
    // The cast gives null for any other network, and the update then does nothing.
    auto* network = dynamic_cast<sdk::SimulatedAdNetwork*>(&sdk::AdMediation::Instance());
    sdk::SimulatedAdScreen* screen = network ? network->screen() : nullptr;
    auto* scaler = GetComponent<engine::CanvasScaler>();
    if (!screen || !scaler) return;
    screen->SetScale(scaler->ScaleFactorFor({float(engine::Screen::width()), float(engine::Screen::height())}));
}

}  // namespace wordgame
