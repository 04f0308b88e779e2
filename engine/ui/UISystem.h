#pragma once

namespace engine {

class World;

// The UI's part of the frame: pointer routing at the world's AfterInput stage
// and the layout of every canvas at its Layout stage. The app and scene tests
// install it once per world; it replaces whatever hooks those stages had.
class UISystem {
public:
    static void Install(World& world);
};

}  // namespace engine
