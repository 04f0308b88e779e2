#pragma once

#include <functional>
#include <string>

#include "app/ReplayScript.h"
#include "engine/core/World.h"

namespace wordgame {

// Feeds a replay to the world frame by frame, as the window's input would.
class ReplayPlayer {
public:
    struct Outputs {
        std::function<void(const std::filesystem::path&)> screenshot;
        std::function<void(const std::filesystem::path&)> dumpUi;
        std::function<void(const std::string&)> console;
    };

    ReplayPlayer(ReplayScript script, Outputs outputs) : script_(std::move(script)), outputs_(std::move(outputs)) {}

    // Runs the events of this frame; false once the replay asked to quit.
    bool BeforeFrame(engine::World& world, int64_t frame);
    bool finished() const { return next_ >= script_.steps().size(); }
    int64_t lastFrame() const { return script_.lastFrame(); }

private:
    ReplayScript script_;
    Outputs outputs_;
    size_t next_ = 0;
};

}  // namespace wordgame
