#pragma once

#include "engine/core/Component.h"

namespace wordgame {

// On a scene's canvas: the simulated ad network's banner takes this canvas's
// scale, so on every screen shape it is as tall as the band the scene keeps
// free along the top.
class BannerBandFit : public engine::Component {
protected:
    void Update() override;
};

}  // namespace wordgame
