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

}  // namespace Project::UI
