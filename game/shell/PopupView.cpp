#include "game/shell/PopupView.h"

#include "game/shell/PopupManager.h"

namespace Project::UI {

void PopupView::Awake() {
    PopupManager::Instance()->RegisterPopup(this);
    OnCreate();
}

void PopupView::OnEnable() { PopupManager::Instance()->OnShowPopup(this); }

// The IsAlive tests keep a popup torn down with its scene from making a new manager.
void PopupView::OnDisable() {
    if (PopupManager::IsAlive()) PopupManager::Instance()->OnClosePopup(this);
}

void PopupView::OnReleaseResource() {
    if (PopupManager::IsAlive()) PopupManager::Instance()->UnRegisterPopup(this);
}

void PopupView::reflect(engine::FieldVisitor& v) { v.Field("returnButton", returnButton); }

}  // namespace Project::UI
