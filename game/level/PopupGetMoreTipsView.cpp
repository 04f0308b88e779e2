/*
 * Shows the rate button on enabling only while no review preference is stored, and closes by
 * deactivating its own object.
 */
#include "game/level/PopupGetMoreTipsView.h"

#include "engine/core/GameObject.h"
#include "game/state/PrefKeys.h"

namespace wordgame {

void PopupGetMoreTipsView::OnEnable() {
    if (btnComment) btnComment->gameObject().SetActive(!PrefKeys::review.Has());
}

void PopupGetMoreTipsView::Close() { gameObject().SetActive(false); }

void PopupGetMoreTipsView::reflect(engine::FieldVisitor& v) {
    PopupView::reflect(v);
    v.Field("btnComment", btnComment);
}

}  // namespace wordgame
