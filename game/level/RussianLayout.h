#pragma once

#include <string>

namespace wordgame {

// The Russian ЙЦУКЕН layout over a Latin keyboard: a player on an English
// layout who types the keys where the Russian letters sit gets those letters.
class RussianLayout {
public:
    // The Cyrillic letter on the key that typed `typed` (one character, either
    // case); anything else comes back unchanged.
    static std::string Cyrillic(const std::string& typed);
};

}  // namespace wordgame
