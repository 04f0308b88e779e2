/*
 * Writes the tip hint into the label each frame while tip mode is on and no word is being
 * composed, and empties it otherwise.
 */
#include "game/level/TipHint.h"

#include "game/state/main.h"

namespace wordgame {

void TipHint::Update() {
    if (!label) return;
    bool shown = tipMode && tipMode->activeSelf() && main::searchWord.empty();
    label->text = shown ? kText : "";
}

void TipHint::reflect(engine::FieldVisitor& v) {
    v.Field("tipMode", tipMode);
    v.Field("label", label);
}

}  // namespace wordgame
