#include "game/level/PopupGetMoreTipsView.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"

namespace wordgame {

void PopupGetMoreTipsView::OnEnable() {
    if (btnComment) btnComment->gameObject().SetActive(!engine::PlayerPrefs::HasKey("review"));
}

void PopupGetMoreTipsView::Close() { gameObject().SetActive(false); }

void PopupGetMoreTipsView::reflect(engine::FieldVisitor& v) { v.Field("btnComment", btnComment); }

}  // namespace wordgame
