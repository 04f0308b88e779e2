#pragma once

namespace wordgame {

// Tip mode acts on every letter of every word still in the registry.
class TipMode {
public:
    // ToggleTip on each of those letters: closed ones offer themselves, offered ones close again.
    static void ToggleAll();
};

}  // namespace wordgame
