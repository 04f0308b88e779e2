/*
 * Sets the title and message before activating the object, so the popup appears with its new
 * wording; activation also puts it on the manager's shown list through PopupView.
 */
#include "game/shell/PopupMessage.h"

#include "engine/core/GameObject.h"

namespace wordgame {

void PopupMessage::Show(const std::string& title, const std::string& msg) {
    if (TitleText) TitleText->text = title;
    if (MsgText) MsgText->text = msg;
    gameObject().SetActive(true);
}

void PopupMessage::Close() { gameObject().SetActive(false); }

void PopupMessage::reflect(engine::FieldVisitor& v) {
    PopupView::reflect(v);
    v.Field("TitleText", TitleText);
    v.Field("MsgText", MsgText);
}

}  // namespace wordgame
