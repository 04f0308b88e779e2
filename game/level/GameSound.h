#pragma once

#include <string_view>

namespace wordgame {

// The level's sound effects ("found", "refused", "tip", "completed"), played
// unless the player has turned sound off.
class GameSound {
public:
    static void Play(std::string_view effect);
};

}  // namespace wordgame
