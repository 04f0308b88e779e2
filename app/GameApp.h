#pragma once

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace wordgame {

// The wordgame program: reads its settings, opens the data folder, builds the
// world with the game's scenes and runs frames until it is asked to stop.
class GameApp {
public:
    // Returns the process exit code: 0, or 2 for a usage or settings error.
    static int Run(const std::vector<std::string>& arguments);

private:
    static int RunWith(const Options& options);
};

}  // namespace wordgame
