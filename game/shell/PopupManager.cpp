/*
 * Tracks popups in two ways: a map from exact class to popup, filled by registration, and a list
 * of shown popups whose last entry is the top one. Popup views drive the list from their enable
 * and disable hooks.
 */
#include "game/shell/PopupManager.h"

#include <algorithm>

namespace Project::UI {

// Its own creation step: registers the popups placed under it, shown or not.
void PopupManager::Awake() {
    for (size_t i = 0; i < gameObject().childCount(); ++i)
        if (auto* popup = gameObject().GetChild(i).GetComponent<PopupView>()) RegisterPopup(popup);
}

void PopupManager::RegisterPopup(PopupView* popup) {
    // typeid on the object gives its most derived class, so a second popup of that class replaces
    // the first and a lookup by a base class misses it.
    if (popup) _availablePopups[std::type_index(typeid(*popup))] = popup;
}

void PopupManager::UnRegisterPopup(PopupView* popup) {
    if (popup) _availablePopups.erase(std::type_index(typeid(*popup)));
}

PopupView* PopupManager::GetRegisteredPopup(std::type_index type) const {
    auto found = _availablePopups.find(type);
    return found == _availablePopups.end() ? nullptr : found->second.get();
}

void PopupManager::OnShowPopup(PopupView* popup) {
    if (popup) _popups.push_back(popup);
}

void PopupManager::OnClosePopup(PopupView* popup) {
    if (_popups.empty() || !popup) return;
    auto found = std::find(_popups.begin(), _popups.end(), engine::Ref<PopupView>(popup));
    if (found != _popups.end()) _popups.erase(found);
}

PopupView* PopupManager::GetUpper() const { return _popups.empty() ? nullptr : _popups.back().get(); }

void PopupManager::CloseCurrentPopup() {
    if (_popups.empty()) return;
    // Nothing is removed here: a Close that hides the object triggers OnDisable, which reaches
    // OnClosePopup.
    if (PopupView* upper = _popups.back().get()) upper->Close();
}

}  // namespace Project::UI
