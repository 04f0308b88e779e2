#pragma once

namespace wordgame {

// "Сбросить прогресс": clears the store as the level's `functions.clear`
// does, but keeps what belongs to the installation rather than to its
// progress (the level set and its first launch, the rating and the run count,
// the advert timer, the how-to once shown) and the player's settings, so the
// same set is played again from its first level.
class ProgressReset {
public:
    static void Run();
};

}  // namespace wordgame
