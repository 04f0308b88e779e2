#pragma once

#include <list>
#include <map>
#include <typeindex>

#include "engine/core/Ref.h"
#include "game/shell/DontDestroyMonoSingleton.h"
#include "game/shell/PopupView.h"

namespace Project::UI {

// The popups of a scene: a registry with one popup per exact class, and the
// popups currently shown, oldest first. It lives and dies with its scene.
class PopupManager : public Project::Utils::DontDestroyMonoSingleton<PopupManager> {
public:
    bool IsShowing() const { return !_popups.empty(); }

    void RegisterPopup(PopupView* popup);
    void UnRegisterPopup(PopupView* popup);
    PopupView* GetRegisteredPopup(std::type_index type) const;
    template <class T>
    T* GetRegisteredPopup() const {
        return static_cast<T*>(GetRegisteredPopup(std::type_index(typeid(T))));
    }

    void OnShowPopup(PopupView* popup);
    void OnClosePopup(PopupView* popup);
    PopupView* GetUpper() const;
    void CloseCurrentPopup();
    void Clear() { _popups.clear(); }

protected:
    void Awake() override;

private:
    std::map<std::type_index, engine::Ref<PopupView>> _availablePopups;
    std::list<engine::Ref<PopupView>> _popups;
};

}  // namespace Project::UI
