/*
 * Reads the preference on each call, so a change applies from the next effect; an unset preference
 * means sound on.
 */
#include "game/level/GameSound.h"

#include "engine/core/Audio.h"
#include "game/state/PrefKeys.h"

namespace wordgame {

void GameSound::Play(std::string_view effect) {
    if (PrefKeys::sound.GetOr(true)) engine::Audio::Play(effect);
}

}  // namespace wordgame
