/*
 * Walks the shared word registry and toggles the tip state of each letter, passing over empty
 * cells and empty letter references.
 */
#include "game/level/TipMode.h"

#include "game/level/ItemWord.h"
#include "game/state/words.h"

namespace wordgame {

void TipMode::ToggleAll() {
    if (!words::AllWords) return;
    for (auto& [text, cell] : *words::AllWords) {
        if (!cell) continue;
        for (auto& letter : cell->Letters)
            if (letter) letter->ToggleTip();
    }
}

}  // namespace wordgame
