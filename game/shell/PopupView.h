#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/shell/UIView.h"

namespace Project::UI {

// Base of all popups: registers with the scene's popup manager when created,
// and is on the manager's list of shown popups while its object is shown.
class PopupView : public UIView {
public:
    // What Return presses while this popup is the top one; none for a popup
    // whose every way out should be a deliberate tap.
    engine::Ref<engine::Button> returnButton;

    // Each popup says how it hides itself.
    virtual void Close() = 0;

    void reflect(engine::FieldVisitor& v) override;

protected:
    virtual void OnCreate() {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnReleaseResource() override;
};

}  // namespace Project::UI
