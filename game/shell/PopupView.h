#pragma once

#include "game/shell/UIView.h"

namespace Project::UI {

// Base of all popups: registers with the scene's popup manager when created,
// and is on the manager's list of shown popups while its object is shown.
class PopupView : public UIView {
public:
    // Each popup says how it hides itself.
    virtual void Close() = 0;

protected:
    virtual void OnCreate() {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnReleaseResource() override;
};

}  // namespace Project::UI
